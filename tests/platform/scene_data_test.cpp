// Scene data: what a good file builds (fields, poses, references, includes, templates, start
// calls), and how a bad file fails: with a message that names the place, and nothing lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

// The log is one static shared by every probe and every test in the process, so it still holds
// what earlier tests wrote. A test that reads it must clear it before it loads its scene.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Serves as the target of references, method calls and start calls. The counters show what reached
// one object; the shared event log shows the order between objects, which counters cannot.
class SwitchProbe : public Component {
public:
    int Presses = 0;
    int Blinks = 0;

    void OnStart() override { Events().push_back("start " + GetObject().Name); }
    void Press() {
        ++Presses;
        Events().push_back("press " + GetObject().Name);
    }
    // The count comes before the wait, so Blinks is 1 as soon as the routine has been started and
    // n + 1 after n resumptions. The loop has no end, so the routine still counts as running
    // whenever a test asks.
    Routine Blink() {
        for (;;) {
            ++Blinks;
            co_await NextFrame();
        }
    }

    // The texts given here are the names a scene file uses for a call or a start call. "Ring" is
    // not among them, which is what missing_method.json and missing_start_routine.json rely on.
    static void Describe(TypeInfo<SwitchProbe>& t) {
        t.Method("Press", &SwitchProbe::Press);
        t.Routine("Blink", &SwitchProbe::Blink);
    }
};

// Holds one field for each kind of value the tests read from data. The defaults differ from what
// Outpost sets on the base (Count 7 against 3, Armed false against true), so a field that was
// never read cannot pass for one that was.
class FieldProbe : public Component {
public:
    int Count = 7;
    float Speed = 1.f;
    bool Armed = false;
    std::string Label = "none";
    Vector3 Offset{0.f};
    Color Tint;
    ObjectRef Target;
    Ref<SwitchProbe> Switch;
    std::vector<Ref<SwitchProbe>> Switches;
    MethodCall OnFire;
    TemplateRef Spawns;
    TextRef Note;
    ClipRef Sound;
    TextureRef Picture;
    FontRef Lettering;

    // Each text is both the key in the scene file and the name an error message quotes. Renaming
    // one means changing the data files and the table of bad files too.
    static void Describe(TypeInfo<FieldProbe>& t) {
        t.Field("Count", &FieldProbe::Count)
            .Field("Speed", &FieldProbe::Speed)
            .Field("Armed", &FieldProbe::Armed)
            .Field("Label", &FieldProbe::Label)
            .Field("Offset", &FieldProbe::Offset)
            .Field("Tint", &FieldProbe::Tint)
            .Field("Target", &FieldProbe::Target)
            .Field("Switch", &FieldProbe::Switch)
            .Field("Switches", &FieldProbe::Switches)
            .Field("OnFire", &FieldProbe::OnFire)
            .Field("Spawns", &FieldProbe::Spawns)
            .Field("Note", &FieldProbe::Note)
            .Field("Sound", &FieldProbe::Sound)
            .Field("Picture", &FieldProbe::Picture)
            .Field("Lettering", &FieldProbe::Lettering);
    }
};

// A component that cannot do without its folder and its template, keeps a pool without empty
// places, and takes none for its spare.
class GuardProbe : public Component {
public:
    ObjectRef Folder;
    TemplateRef Spawns;
    std::vector<Ref<SwitchProbe>> Pool;
    ObjectRef Spare;

    // Required and NoNullItems apply to the field named just before them in the chain, so their
    // place matters: Folder and Spawns are required, Pool refuses null items, and Spare, with
    // nothing after it, accepts null.
    static void Describe(TypeInfo<GuardProbe>& t) {
        t.Field("Folder", &GuardProbe::Folder)
            .Required()
            .Field("Spawns", &GuardProbe::Spawns)
            .Required()
            .Field("Pool", &GuardProbe::Pool)
            .NoNullItems()
            .Field("Spare", &GuardProbe::Spare);
    }
};

// Every world in these tests is made with this data folder, also the empty ones that are then
// given a bad file.
TestWorld::Options Data() { return {.DataDir = TestWorld::SourcePath("tests/scenes/scene_data")}; }
const char* const Outpost = "tests/scenes/scene_data/scenes/Outpost.json";

std::string BadFile(const std::string& name) { return TestWorld::SourcePath("tests/scenes/scene_data/bad/" + name); }

// Poses go through float rotations and scales, so they are compared within 1e-4 and not exactly.
// The largest value expected here is 90, where neighbouring floats lie about 8e-6 apart, which
// leaves room for several rounding steps. Each axis is checked by itself so that a failure says
// which one is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
}

} // namespace

// Scene files name components by type, and the checks expect the same text back from TypeName().
// CannonProbe is deliberately absent from this list: unknown_component.json asks for it and must
// be refused.
REGISTER_COMPONENT(SwitchProbe);
REGISTER_COMPONENT(FieldProbe);
REGISTER_COMPONENT(GuardProbe);

TEST(SceneData, ReadsFieldsPosesAndTheTreeOfObjects) {
    auto w = TestWorld::Load(Outpost, Data());
    Object& base = w.Find("Base");
    auto* probe = base.GetComponent<FieldProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 3);
    EXPECT_FLOAT_EQ(probe->Speed, 2.5f);
    EXPECT_TRUE(probe->Armed);
    EXPECT_EQ(probe->Label, "north gate");
    ExpectNear(probe->Offset, {1, 2, 3});
    EXPECT_EQ(probe->Tint, (Color{0.5f, 0.25f, 1.f, 1.f})) << "a colour without alpha is opaque";
    EXPECT_EQ(w.Find("Post").GetComponent<FieldProbe>()->Count, 7) << "a field the data leaves out keeps its default";

    // The size is asserted, not just expected, because the next line indexes the list and would
    // read past its end if it were empty.
    ASSERT_EQ(base.Components().size(), 2u);
    EXPECT_EQ(base.Components()[0]->TypeName(), "SwitchProbe") << "components keep the file's order";
    EXPECT_EQ(base.Tag, "Sector");
    EXPECT_EQ(base.Layer(), 8);

    // The tower's pose is relative to the base: turned a quarter about y and doubled in size.
    Object& tower = w.Find("Tower");
    EXPECT_EQ(tower.GetTransform().Parent(), &base);
    ExpectNear(tower.GetTransform().LocalPosition(), {0, 5, 1});
    // The local position (0, 5, 1) doubled is (0, 10, 2); the quarter turn about y carries z onto
    // x and gives (2, 10, 0); the base's own place at x = 10 makes it (12, 10, 0). Scaling after
    // adding the base's place, or leaving out the turn, would give another result.
    ExpectNear(tower.GetTransform().Position(), {12, 10, 0});
    ExpectNear(base.GetTransform().EulerAngles(), {0, 90, 0});
    ExpectNear(tower.GetTransform().LossyScale(), {2, 2, 2});
    EXPECT_EQ(w.Find("Lamp").GetTransform().Parent(), &tower);

    Object& cellar = w.Find("Cellar");
    Object& crate = w.Find("Crate");
    // The crate's own switch is on while its parent's is off. ActiveSelf reports the first alone
    // and ActiveInHierarchy takes in the parents, so the two must disagree here.
    EXPECT_FALSE(cellar.ActiveSelf());
    EXPECT_TRUE(crate.ActiveSelf());
    EXPECT_FALSE(crate.ActiveInHierarchy());
    EXPECT_FALSE(crate.GetComponent<SwitchProbe>()->Started()) << "nothing under an inactive object starts";
}

TEST(SceneData, ResolvesReferencesWithinTheFileAndAcrossItsIncludes) {
    auto w = TestWorld::Load(Outpost, Data());
    auto* probe = w.Find("Base").GetComponent<FieldProbe>();
    auto* lamp = w.Find("Lamp").GetComponent<SwitchProbe>();
    auto* post = w.Find("Post").GetComponent<SwitchProbe>();
    ASSERT_TRUE(probe && lamp && post);

    // References are compared by address with the object found by name, so a second object that
    // merely looks the same would not pass.
    EXPECT_EQ(probe->Target.Get(), &w.Find("Tower"));
    EXPECT_EQ(probe->Switch.Get(), lamp);
    // The list is lamp, post, lamp: it keeps its order and may hold the same target twice, so
    // resolving must not sort it or drop repeats.
    ASSERT_EQ(probe->Switches.size(), 3u);
    EXPECT_EQ(probe->Switches[0].Get(), lamp);
    EXPECT_EQ(probe->Switches[1].Get(), post) << "into the included file";
    EXPECT_EQ(probe->Switches[2].Get(), lamp);
    auto* postProbe = w.Find("Post").GetComponent<FieldProbe>();
    EXPECT_EQ(postProbe->Target.Get(), &w.Find("Base")) << "from the included file back into the including one";
    EXPECT_EQ(postProbe->Switch.Get(), w.Find("Bell").GetComponent<SwitchProbe>());

    EXPECT_EQ(probe->Spawns.Name, "ProbeSquad");
    // A template reference carries the name from the file and the prototype it resolved to. The
    // prototype must be the very object the world hands out for that name, not a copy made for
    // this field.
    EXPECT_EQ(probe->Spawns.Prototype.Get(), &w->Template("ProbeSquad"));
    EXPECT_EQ(probe->Note.Name, "ProbeNote");

    // The start calls of Outpost press only the bell, so the lamp stands at 0 before this call and
    // at exactly 1 after it.
    EXPECT_TRUE(probe->OnFire.Call());
    EXPECT_EQ(lamp->Presses, 1);
}

TEST(SceneData, APatchChangesFieldsOfIncludedObjectsAndLeavesTheRest) {
    auto w = TestWorld::Load("tests/scenes/scene_data/scenes/OutpostNight.json", Data());
    auto* post = w.Find("Post").GetComponent<FieldProbe>();
    auto* base = w.Find("Base").GetComponent<FieldProbe>();
    EXPECT_EQ(post->Label, "night watch");
    EXPECT_EQ(post->Target.Get(), &w.Find("Tower"));
    EXPECT_EQ(post->Switch.Get(), w.Find("Bell").GetComponent<SwitchProbe>()) << "fields not patched stay";
    // Outpost gives the base a Count of 3. The patch makes it 5, while Label beside it in the same
    // component keeps the text from Outpost.
    EXPECT_EQ(base->Count, 5);
    EXPECT_EQ(base->Label, "north gate");
    // In Outpost these two fields are filled, with the lamp and with a call. A patch that says
    // none must therefore be told apart from a patch that leaves the field out, which would keep
    // the old value.
    EXPECT_FALSE(base->Switch) << "a reference patched to none stays none";
    EXPECT_FALSE(base->OnFire) << "a call patched to none stays none";
    auto* bell = w.Find("Bell").GetComponent<SwitchProbe>();
    auto* lamp = w.Find("Lamp").GetComponent<SwitchProbe>();
    ASSERT_EQ(base->Switches.size(), 5u);
    // A patched list takes the place of the old one and is not merged with it: the three items
    // lamp, post, lamp give way to bell, lamp, bell, lamp, bell. Even places hold the bell and odd
    // ones the lamp.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(base->Switches[i].Get(), i % 2 ? lamp : bell) << "item " << i;
}

TEST(SceneData, AFilePatchesAgainWhatItsIncludesPatchedAndFilesApartPatchFieldsApart) {
    auto w = TestWorld::Load("tests/scenes/scene_data/scenes/OutpostDawn.json", Data());
    auto* post = w.Find("Post").GetComponent<FieldProbe>();
    // Post's Label is set more than once on the way, to "night watch" in OutpostNight and then to
    // "dawn watch" here. The patch nearest to the loaded file is applied last.
    EXPECT_EQ(post->Label, "dawn watch") << "the including file has the last word";
    EXPECT_EQ(post->Target.Get(), &w.Find("Tower")) << "what only the include patched stays";
    auto* base = w.Find("Base").GetComponent<FieldProbe>();
    // Two files may patch one component as long as they touch different fields: Count 5 is the
    // patch of OutpostNight, and Label comes from another file. Both patching Count is an error,
    // as patch_in_two_includes.json shows further down.
    EXPECT_EQ(base->Label, "dawn gate") << "a file beside it patches another field";
    EXPECT_EQ(base->Count, 5);
}

TEST(SceneData, StartCallsRunOnceAfterEveryOnStartOfTheScene) {
    // This has to come before the load, because loading already runs OnStart and the start calls.
    // Clearing afterwards would throw away what the test is about.
    Events().clear();
    auto w = TestWorld::Load(Outpost, Data());
    auto* bell = w.Find("Bell").GetComponent<SwitchProbe>();
    ASSERT_NE(bell, nullptr);
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // written.
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back(), "press Bell") << "every OnStart of the scene ran before the start calls";
    // The last event alone would look right even if no OnStart had been recorded at all. Finding
    // one for Post, which comes from the included file, shows that the order above compares
    // something real.
    EXPECT_NE(std::find(Events().begin(), Events().end(), "start Post"), Events().end());
    EXPECT_TRUE(bell->IsRoutineRunning("Blink"));
    const int blinks = bell->Blinks;
    EXPECT_GE(blinks, 1) << "a routine runs at once up to its first wait";

    // Further frames separate the two kinds of start call: a method is called once, so Presses
    // stays 1, while a routine is resumed, so Blinks goes on rising.
    w.Frames(3);
    EXPECT_EQ(bell->Presses, 1);
    EXPECT_GT(bell->Blinks, blinks);
}

TEST(SceneData, EachTemplateCopyHasItsOwnInnerReferencesAndOnlyOneTakesTheOverride) {
    auto w = TestWorld::Load(Outpost, Data());
    Object& base = w.Find("Base");
    // Each of the two placed squads brings one Runner. The prototype's own child is not in the
    // count.
    EXPECT_EQ(w.Count("Runner"), 2);

    struct Copy {
        const char* Name;
        float Z;
        int Count;
        bool TargetsItsRunner;       // else the override's target, the base
    };
    // SquadA is a plain placement and shows the template's own values. SquadB overrides Count from
    // 4 to 9 and Target to the base, and nothing else.
    for (const Copy& copy : {Copy{"SquadA", 50, 4, true}, Copy{"SquadB", 60, 9, false}}) {
        SCOPED_TRACE(copy.Name);
        Object& root = w.Find(copy.Name);
        ASSERT_EQ(root.GetTransform().Children().size(), 1u);
        Object& runner = *root.GetTransform().Children()[0];
        auto* leader = root.GetComponent<FieldProbe>();
        auto* runnerSwitch = runner.GetComponent<SwitchProbe>();
        ASSERT_TRUE(leader && runnerSwitch);
        // The template mark must be gone from the children too, not just from the root of a copy.
        EXPECT_FALSE(runner.IsTemplate());
        EXPECT_EQ(root.Tag, "Squad");
        EXPECT_EQ(root.Layer(), 3);
        ExpectNear(runner.GetTransform().Position(), {1, 0, copy.Z});

        EXPECT_EQ(leader->Count, copy.Count);
        EXPECT_EQ(leader->Label, "squad") << "an override changes only the fields it names";
        // A reference to an object inside the template must follow the copy to its own runner. An
        // override may instead point out of the copy, at an object of the scene.
        EXPECT_EQ(leader->Target.Get(), copy.TargetsItsRunner ? &runner : &base);
        EXPECT_EQ(leader->Switch.Get(), runnerSwitch);
        ASSERT_EQ(leader->Switches.size(), 1u);
        EXPECT_EQ(leader->Switches[0].Get(), runnerSwitch);
        // The copies fire one after the other. If SquadB's call were still bound to SquadA's
        // runner or to the prototype's, SquadB's runner would stand at 0 here.
        EXPECT_TRUE(leader->OnFire.Call());
        EXPECT_EQ(runnerSwitch->Presses, 1) << "the call reached this copy's runner only";
    }

    // The prototype is untouched by the copies and the override.
    Object& prototype = w->Template("ProbeSquad");
    auto* original = prototype.GetComponent<FieldProbe>();
    ASSERT_EQ(prototype.GetTransform().Children().size(), 1u);
    EXPECT_EQ(original->Count, 4);
    EXPECT_EQ(original->Target.Get(), prototype.GetTransform().Children()[0]);
    // Both copies have fired by now. A call still bound to the prototype would have left 1 or 2
    // presses on its runner.
    EXPECT_EQ(prototype.GetTransform().Children()[0]->GetComponent<SwitchProbe>()->Presses, 0);
}

// A tag is one interned text however it was set: read from the scene or a template, copied by a
// placement or Instantiate, set in code, changed in play. Two tags are the same tag exactly when
// their texts are equal.
TEST(SceneData, TagsOfOneTextAreOneTagHoweverTheyWereSet) {
    auto w = TestWorld::Load(Outpost, Data());
    Object& base = w.Find("Base");
    Object& squadA = w.Find("SquadA");
    Object& squadB = w.Find("SquadB");
    Object* made = w->Instantiate("ProbeSquad", {0, 0, 70}, Quaternion(1.f, 0.f, 0.f, 0.f));
    ASSERT_NE(made, nullptr);
    Object& retagged = w.Find("Tower");
    // The text is put together at run time, so its characters lie elsewhere in memory than those
    // of the literal "Sector". A comparison by the address of the given text would fail on it.
    retagged.Tag = std::string("Sec") + "tor";
    const TagName squad("Squad"), sector("Sector"), lower("squad"), none;

    // A and B refer to the tags of the living objects and are not copies. Changing a tag before
    // the loop has run would therefore change the rows of the table.
    struct Case {
        const char* What;
        const TagName& A;
        const TagName& B;
        bool Same;
    };
    const Case cases[] = {
        {"two placements of one template", squadA.Tag, squadB.Tag, true},
        {"a placement and a copy made in play", squadA.Tag, made->Tag, true},
        {"a placement and the text in code", squadB.Tag, squad, true},
        {"the scene's tag and one set in play from a built string", base.Tag, retagged.Tag, true},
        {"the scene's tag and the text in code", base.Tag, sector, true},
        {"an object without a tag and the empty tag", w.Find("Lamp").Tag, none, true},
        {"two tags of the scene", base.Tag, squadA.Tag, false},
        {"texts differing in case", squad, lower, false},
        {"a tag and the empty tag", squad, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The three ways to compare, tag with tag, text with text and tag with text, must agree in
        // every row. The rows that expect false matter as much: "Squad" and "squad" must differ in
        // all three.
        EXPECT_EQ(c.A == c.B, c.Same);
        EXPECT_EQ(c.A.Text() == c.B.Text(), c.Same);
        EXPECT_EQ(c.A == c.B.Text(), c.Same) << "a tag against a text compares the texts";
    }

    // Both squads had the same tag until here. Setting one must move it to another text and leave
    // the shared one as it is, or SquadB would turn into a corpse as well. It follows the loop
    // because the table above reads squadA's tag.
    squadA.Tag = "Corpse";                   // as a death retags a man
    EXPECT_EQ(squadA.Tag, "Corpse");
    EXPECT_EQ(squadA.Tag, TagName("Corpse"));
    EXPECT_EQ(squadB.Tag, squad) << "the other copy keeps its tag";
}

TEST(SceneData, AFieldTheComponentCannotDoWithoutMayBeFilledByThePlacementOrAPatch) {
    // Whether a required field is filled can be judged only after placements and patches have been
    // applied. A check made as soon as the template or the include was read would refuse this good
    // file.
    auto w = TestWorld::Load("tests/scenes/scene_data/scenes/Guarded.json", Data());
    auto* east = w.Find("EastGuard").GetComponent<GuardProbe>();
    auto* west = w.Find("WestGuard").GetComponent<GuardProbe>();
    ASSERT_TRUE(east && west);
    EXPECT_EQ(east->Folder.Get(), &w.Find("Store")) << "the template's copy takes the placement's folder";
    EXPECT_EQ(west->Folder.Get(), &w.Find("Bell")) << "the patch fills the folder";
    EXPECT_EQ(east->Spawns.Name, "ProbeSquad");
    ASSERT_EQ(east->Pool.size(), 2u);
    EXPECT_EQ(east->Pool[1].Get(), w.Find("Bell").GetComponent<SwitchProbe>());
    EXPECT_FALSE(east->Spare) << "a null where the component takes none";
    EXPECT_TRUE(west->Pool.empty()) << "an empty list has no empty places";
}

// --- bad files --------------------------------------------------------------------------------

namespace {
// Each of the names must occur somewhere in the message, in any order. The search minds case and
// quotes, so "\"Gun\"" asks for the quoted name and "gun" for the id.
struct BadFileCase {
    const char* File;                         // in tests/scenes/scene_data/bad/
    std::vector<std::string> Names;           // what the message must name
};
// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// struct. Without it a failing case would be printed as raw bytes and not as its file name.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.File; }
} // namespace

class SceneDataErrors : public testing::TestWithParam<BadFileCase> {};

TEST_P(SceneDataErrors, FailWithAMessageThatNamesThePlaceAndPutNothingInPlay) {
    const BadFileCase& c = GetParam();
    // The world starts without objects, so any object found after the failure was left by the
    // failed load. The number of scenes is taken beforehand and not assumed to be 0.
    auto w = TestWorld::Empty(Data());
    const std::size_t sceneCount = w->LoadedScenes().size();
    try {
        w->LoadSceneNow(BadFile(c.File));
        ADD_FAILURE() << c.File << " loaded";
    } catch (const DataError& e) {
        const std::string message = e.what();
        for (const std::string& name : c.Names)
            EXPECT_NE(message.find(name), std::string::npos) << "no \"" << name << "\" in: " << message;
    }
    EXPECT_TRUE(w->Objects().empty());
    EXPECT_EQ(w->LoadedScenes().size(), sceneCount);
}

// The object in most files is "Gun" (id gun); each message names the file, the object, the
// component and the field where they apply.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneDataErrors,
    testing::Values(
        BadFileCase{"unknown_component.json", {"unknown_component.json", "\"Gun\"", "gun", "CannonProbe"}},
        BadFileCase{"unknown_field.json", {"unknown_field.json", "\"Gun\"", "FieldProbe", "Cuont"}},
        BadFileCase{"wrong_type.json", {"wrong_type.json", "\"Gun\"", "FieldProbe", "Count", "\"three\""}},
        BadFileCase{"integer_out_of_range.json", {"integer_out_of_range.json", "\"Gun\"", "FieldProbe", "Count", "4294967296"}},
        BadFileCase{"dangling_reference.json", {"dangling_reference.json", "\"Gun\"", "FieldProbe", "Target", "nowhere"}},
        BadFileCase{"reference_without_component.json",
                    {"reference_without_component.json", "\"Gun\"", "FieldProbe", "Switch", "cart", "SwitchProbe"}},
        BadFileCase{"broken_json.json", {"broken_json.json", "line 4"}},
        BadFileCase{"unknown_object_key.json", {"unknown_object_key.json", "\"Gun\"", "gun", "colour"}},
        BadFileCase{"missing_method.json", {"missing_method.json", "\"Gun\"", "FieldProbe", "OnFire", "Ring"}},
        BadFileCase{"missing_start_routine.json", {"missing_start_routine.json", "\"Bell\"", "SwitchProbe", "Ring"}},
        BadFileCase{"missing_text.json", {"missing_text.json", "\"Gun\"", "FieldProbe", "Note", "NoSuchNote"}},
        BadFileCase{"unknown_template.json", {"unknown_template.json", "\"Ghost\"", "NoSuchSquad"}},
        // A fault in a template names the placement and the template file; one in an include, that file.
        BadFileCase{"fault_in_template.json", {"fault_in_template.json", "\"Ghost\"", "ProbeBroken.json", "FieldProbe", "Speed"}},
        BadFileCase{"fault_in_include.json", {"included_fault.json", "\"Gun\"", "FieldProbe", "Count"}},
        BadFileCase{"include_loop_a.json", {"include_loop_a.json", "include_loop_b.json", "includes itself"}},
        BadFileCase{"patch_unknown_id.json", {"patch_unknown_id.json", "patch", "gun"}},
        BadFileCase{"patch_unknown_component.json", {"patch_unknown_component.json", "patch", "tower", "FieldProbe"}},
        // Numbers beyond a double, or beyond what float arithmetic on them keeps finite.
        BadFileCase{"number_overflow.json", {"number_overflow.json", "\"Gun\"", "gun", "FieldProbe", "Speed", "line 3", "1e999"}},
        BadFileCase{"float_infinite.json", {"float_infinite.json", "\"Gun\"", "FieldProbe", "Speed", "1e+308"}},
        BadFileCase{"float_too_large.json", {"float_too_large.json", "\"Gun\"", "FieldProbe", "Offset", "-4611686018427387904"}},
        BadFileCase{"position_infinite.json", {"position_infinite.json", "\"Gun\"", "position", "1e+308"}},
        BadFileCase{"material_float_infinite.json",
                    {"material_float_infinite.json", "\"Box\"", "MeshRenderer", "Material", "Glossiness", "1e+308"}},
        // Names the file system cannot take, and includes that name no file.
        BadFileCase{"clip_name_too_long.json", {"clip_name_too_long.json", "\"Gun\"", "FieldProbe", "Sound", "no sound clip"}},
        BadFileCase{"texture_name_too_long.json", {"texture_name_too_long.json", "\"Gun\"", "FieldProbe", "Picture", "no texture"}},
        BadFileCase{"font_name_too_long.json", {"font_name_too_long.json", "\"Gun\"", "FieldProbe", "Lettering", "no font"}},
        BadFileCase{"template_name_too_long.json", {"template_name_too_long.json", "\"Ghost\"", "no template file"}},
        BadFileCase{"include_empty.json", {"include_empty.json", "include \"\"", "not a file"}},
        BadFileCase{"include_folder.json", {"include_folder.json", "include \"../scenes/parts\"", "not a file"}},
        // Nesting past what the engine's walks over trees and values can take.
        BadFileCase{"deep_value.json", {"deep_value.json", "FieldProbe: Switches", "nest more than 64 deep"}},
        BadFileCase{"deep_objects.json", {"deep_objects.json", "post257", "parent", "nest more than 256 deep"}},
        // What a component cannot do without, lists without empty places, one patch an object, and
        // colours on the 0 to 1 scale.
        BadFileCase{"required_null.json", {"required_null.json", "\"Gun\"", "GuardProbe", "Folder", "null", "cannot do without"}},
        BadFileCase{"required_left_empty.json", {"required_left_empty.json", "\"Gun\"", "GuardProbe", "Spawns", "left empty"}},
        BadFileCase{"required_left_empty_in_template.json",
                    {"required_left_empty_in_template.json", "\"Gun\"", "GuardProbe", "Folder", "left empty"}},
        BadFileCase{"null_in_list.json", {"null_in_list.json", "\"Gun\"", "GuardProbe", "Pool", "item 1", "null"}},
        BadFileCase{"patch_twice.json", {"patch_twice.json", "patch #3", "\"base\"", "patched already", "patch #2"}},
        BadFileCase{"patch_in_two_includes.json",
                    {"patch_base_again.json", "\"base\"", "FieldProbe", "Count", "patched already", "OutpostNight.json"}},
        BadFileCase{"colour_far_above_one.json", {"colour_far_above_one.json", "\"Gun\"", "FieldProbe", "Tint", "255", "0 to 1"}}),
    [](const testing::TestParamInfo<BadFileCase>& info) {
        // GoogleTest takes only letters, digits and underscores in the name of a case, so the file
        // name cannot be used as it stands.
        std::string name;                                     // unknown_field.json: UnknownField
        bool upper = true;
        // Reading stops at the first dot. Two files that differ only after it would get the same
        // name, which GoogleTest refuses.
        for (const char* p = info.param.File; *p && *p != '.'; ++p) {
            // An underscore is not copied; it only makes the next character a capital. Thus
            // include_loop_a.json becomes IncludeLoopA.
            if (*p == '_') {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(*p)) : *p;
            upper = false;
        }
        return name;
    });

TEST(SceneData, AFailedLoadLeavesTheSceneInPlayUntouched) {
    auto w = TestWorld::Load(Outpost, Data());
    const std::size_t objectCount = w->Objects().size();
    // An ObjectRef turns false once its object is destroyed. The number of objects alone would not
    // notice if the load had destroyed some and made as many new ones.
    std::vector<ObjectRef> before(w->Objects().begin(), w->Objects().end());
    const int activeScene = w->ActiveScene()->Id;
    const std::size_t sceneCount = w->LoadedScenes().size();
    auto* bell = w.Find("Bell").GetComponent<SwitchProbe>();

    // Faults found early (parsing), midway (a template) and last (start calls, once all is built).
    for (const char* file : {"broken_json.json", "fault_in_template.json", "missing_start_routine.json"}) {
        SCOPED_TRACE(file);
        EXPECT_THROW(w->LoadSceneNow(BadFile(file)), DataError);
        EXPECT_EQ(w->Objects().size(), objectCount);
        EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](const ObjectRef& r) { return static_cast<bool>(r); }));
        // Asserted because the next line reads through the pointer.
        ASSERT_NE(w->ActiveScene(), nullptr);
        EXPECT_EQ(w->ActiveScene()->Id, activeScene);
        EXPECT_EQ(w->LoadedScenes().size(), sceneCount);
    }

    // The pointer to the bell dates from before the failed loads. That it still counts shows that
    // its routine kept its place in the schedule, not merely that the object exists.
    const int blinks = bell->Blinks;
    w.Frames(1);
    EXPECT_GT(bell->Blinks, blinks) << "the scene in play runs on";
    EXPECT_EQ(w.Find("Base").GetComponent<FieldProbe>()->Switch.Get(), w.Find("Lamp").GetComponent<SwitchProbe>());
}
