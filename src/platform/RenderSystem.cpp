/*
 * Holds the drawable components of one world and takes the rendering step of each frame. Track and
 * Untrack keep the lists; EndFrame orders the cameras, moves particles and trails on, rebuilds the
 * cameras' views and then has the backend draw. Sees answers from those views until the next step.
 * The backend is one pointer shared by all render systems.
 */
#include "platform/RenderSystem.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/RenderSettings.h"
#include "platform/SlotList.h"
#include "platform/TextMesh.h"
#include "platform/TrailRenderer.h"
#include "platform/ViewFrustum.h"

namespace {
RenderBackend* currentBackend = nullptr;


// The comma expression registers the system's maker while statics are initialized; the constant
// only gives it a place to run.
const bool registered = (RegisterSystem(300, [](World& w) -> std::unique_ptr<EngineSystem> {
                             return std::make_unique<RenderSystem>(w);
                         }),
                         true);
} // namespace

RenderSystem::RenderSystem(World& w) : world(w), defaults(std::make_unique<RenderSettings>()) { (void)registered; }

// Defined here, where RenderSettings is complete, since the unique_ptr to it cannot be destroyed
// through the header's forward declaration.
RenderSystem::~RenderSystem() = default;

const RenderSettings& RenderSystem::Settings() const {
    // Instance is shared by all worlds, so settings that live in another world are passed over for
    // the defaults.
    if (RenderSettings::Instance && &RenderSettings::Instance->GetObject().GetWorld() == &world)
        return *RenderSettings::Instance;
    return *defaults;
}

void RenderSystem::Track(Camera& c) { SlotListInsert(cameras, c, c.systemSlot); }
void RenderSystem::Untrack(Camera& c) { SlotListErase(cameras, c, c.systemSlot, &Camera::systemSlot); }
void RenderSystem::Track(MeshRenderer& r) {
    SlotListInsert(renderers, r, r.systemSlot);
    r.system = this;
    r.trackedAt = steps;
    // The largest 64-bit value matches no step count reached in practice, so a newly tracked
    // renderer does not pass for one already checked.
    r.seenAt = ~std::uint64_t(0);
}
void RenderSystem::Untrack(MeshRenderer& r) { SlotListErase(renderers, r, r.systemSlot, &MeshRenderer::systemSlot); }
void RenderSystem::Track(Light& l) { SlotListInsert(lights, l, l.systemSlot); }
void RenderSystem::Untrack(Light& l) { SlotListErase(lights, l, l.systemSlot, &Light::systemSlot); }
void RenderSystem::Track(ParticleSystem& p) { SlotListInsert(particles, p, p.systemSlot); }
void RenderSystem::Untrack(ParticleSystem& p) { SlotListErase(particles, p, p.systemSlot, &ParticleSystem::systemSlot); }
void RenderSystem::Track(TrailRenderer& t) { SlotListInsert(trails, t, t.systemSlot); }
void RenderSystem::Untrack(TrailRenderer& t) { SlotListErase(trails, t, t.systemSlot, &TrailRenderer::systemSlot); }
void RenderSystem::Track(TextMesh& t) { SlotListInsert(texts, t, t.systemSlot); }
void RenderSystem::Untrack(TextMesh& t) { SlotListErase(texts, t, t.systemSlot, &TextMesh::systemSlot); }

void RenderSystem::EndFrame(float dt) {
    const auto byDepth = [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; };
    // The stable sort keeps cameras of equal depth in their order, and the check first spares the
    // sort in frames where nothing changed.
    if (!std::is_sorted(cameras.begin(), cameras.end(), byDepth)) std::stable_sort(cameras.begin(), cameras.end(), byDepth);
    // Sorting moves cameras about, and Untrack hands systemSlot to the erase, so each slot must
    // again equal the camera's index.
    for (std::size_t i = 0; i < cameras.size(); ++i) cameras[i]->systemSlot = static_cast<int>(i);

    for (ParticleSystem* p : particles) p->Simulate(dt);
    const double now = world.Now();
    for (TrailRenderer* t : trails) t->Record(now);

    // Each camera's view is kept for the renderers asked about until the next step.
    views.clear();
    views.reserve(cameras.size());
    for (const Camera* c : cameras) views.emplace_back(*c);
    // Raised once the new views stand and before drawing, so the count seen during DrawFrame
    // belongs to those views.
    ++steps;
    if (currentBackend) currentBackend->DrawFrame(*this);
}

bool RenderSystem::Sees(MeshRenderer& r) const {
    const int layer = r.GetObject().Layer();
    // The layer test comes first, so bounds are worked out only if some view draws the layer. With
    // no views, as before the first step, the answer is false.
    if (std::none_of(views.begin(), views.end(), [&](const ViewFrustum& v) { return v.Draws(layer); })) return false;
    const Bounds box = r.WorldBounds();
    return std::any_of(views.begin(), views.end(), [&](const ViewFrustum& v) { return v.Sees(box, layer); });
}

void RenderSystem::SetBackend(RenderBackend* backend) { currentBackend = backend; }
RenderBackend* RenderSystem::Backend() { return currentBackend; }
float RenderSystem::DrawDistanceScale() {
    static constexpr float scale[5] = {0.25f, 0.4f, 0.6f, 0.8f, 1.f};
    // Level 2 gives 0.6; a level outside the table is clamped, so 7 reads as 4 and gives 1.
    return scale[std::clamp(Application::QualityLevel(), 0, 4)];
}

float RenderSystem::DetailDensityScale() {
    static constexpr float scale[5] = {0.1f, 0.25f, 0.5f, 0.75f, 1.f};
    return scale[std::clamp(Application::QualityLevel(), 0, 4)];
}
