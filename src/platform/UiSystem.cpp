#include "platform/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Picking.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace {
[[maybe_unused]] const bool registered =
    (RegisterSystem(200, [](World& w) -> std::unique_ptr<EngineSystem> { return std::make_unique<UiSystem>(w); }), true);

bool IsRootCanvas(const Object& o) {
    for (const Object* up = o.GetTransform().Parent(); up; up = up->GetTransform().Parent())
        if (up->GetComponent<Canvas>()) return false;
    return true;
}

UiLayout CanvasLayout(const Canvas& canvas, Vector2 screen) {
    return {{Vector2(0.f), screen}, Vector2(canvas.ScaleFactor(screen))};
}

// Anchors in the parent's rectangle, the pivot offset from them, the size beyond their span, and
// the object's scale about the pivot; an object without a RectTransform fills its parent.
UiLayout Place(const UiLayout& parent, const Object& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Vector2 unit = parent.Unit;
    const Vector2 parentSize(unit.x != 0.f ? parent.Rect.Size().x / unit.x : 0.f, unit.y != 0.f ? parent.Rect.Size().y / unit.y : 0.f);
    const Vector2 anchorMin = rt->Anchor.Min * parentSize, anchorMax = rt->Anchor.Max * parentSize;
    const Vector2 size = anchorMax - anchorMin + rt->Size;
    const Vector2 pivot = anchorMin + (anchorMax - anchorMin) * rt->Pivot + rt->Position;
    const Vector3 localScale = child.GetTransform().LocalScale();
    const Vector2 scale(localScale.x, localScale.y);
    const Vector2 low = pivot - size * rt->Pivot * scale, high = pivot + size * (Vector2(1.f) - rt->Pivot) * scale;
    UiLayout out;
    out.Rect.Min = parent.Rect.Min + glm::min(low, high) * unit;
    out.Rect.Max = parent.Rect.Min + glm::max(low, high) * unit;
    out.Unit = unit * glm::abs(scale);
    return out;
}

// A canvas inside another that draws at its own sort order.
bool SortsAlone(const Object& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->Enabled() && c->OverrideSorting && !IsRootCanvas(o);
}

// A tree drawn at one sort order: a root canvas, or a nested canvas that sorts alone.
struct Layer {
    Object* Top;
    UiLayout Layout;
    int SortOrder;
};

// The shown objects of a layer, parents first; a nested canvas that sorts alone is left out with
// all under it and, when asked, noted as a layer of its own. Unplaced, every object is handed its
// layer's layout: for walks that read no rectangles.
template <bool Placed, typename Visitor>
void Visit(Object& o, const UiLayout& layout, const Visitor& visit, bool top, std::vector<Layer>* nested) {
    if (!o.ActiveInHierarchy()) return;
    if (!top && SortsAlone(o)) {
        if (nested) nested->push_back({&o, layout, o.GetComponent<Canvas>()->SortOrder});
        return;
    }
    visit(UiSystem::Shown{&o, layout});
    for (Object* child : o.GetTransform().Children()) {
        if constexpr (Placed) Visit<Placed>(*child, Place(layout, *child), visit, false, nested);
        else Visit<Placed>(*child, layout, visit, false, nested);
    }
}

// The bottom layers of the UI: its root canvases, in their sort order.
std::vector<Layer> RootLayers(const std::vector<Canvas*>& roots, Vector2 screen) {
    std::vector<Layer> layers;
    for (Canvas* canvas : roots) layers.push_back({&canvas->GetObject(), CanvasLayout(*canvas, screen), canvas->SortOrder});
    return layers;
}

// The layers' indexes in drawing order: at equal orders a nested one comes after the tree that
// holds it, as it was found after it.
std::vector<std::size_t> DrawingOrder(const std::vector<Layer>& layers) {
    std::vector<std::size_t> order(layers.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return layers[a].SortOrder < layers[b].SortOrder; });
    return order;
}

void ShowSlider(const Slider& slider) {
    const float at = slider.NormalizedValue();
    if (RectTransform* fill = slider.FillRect.Get()) fill->Anchor.Max.x = at;
    if (RectTransform* handle = slider.HandleRect.Get()) handle->Anchor.Min.x = handle->Anchor.Max.x = at;
}
template <typename T> bool HasEnabled(const Object& o) {
    const T* c = o.GetComponent<T>();
    return c && c->Enabled();
}

template <typename T> bool CatchesAsGraphic(const Object& o) {
    const T* c = o.GetComponent<T>();
    return c && c->Enabled() && c->RaycastTarget;
}

bool CatchesTouches(const Object& o) {
    return CatchesAsGraphic<Image>(o) || CatchesAsGraphic<RawImage>(o) || CatchesAsGraphic<Text>(o) || HasEnabled<Button>(o) ||
           HasEnabled<Slider>(o) || HasEnabled<Joystick>(o);
}

Component* Interactive(const Object& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->Enabled()) return b;
    if (auto* s = o.GetComponent<Slider>(); s && s->Enabled()) return s;
    if (auto* j = o.GetComponent<Joystick>(); j && j->Enabled()) return j;
    return nullptr;
}

bool Alive(const Component* c) { return c && c->IsActiveAndEnabled(); }
} // namespace

Vector2 UiSystem::ScreenSize() const {
    return {static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases)
        if (c.Get() == &canvas) return;
    canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(), [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                   canvases.end());
}

void UiSystem::AddSlider(Slider& slider) { sliders.emplace_back(&slider); }

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& c : canvases)
        if (Alive(c.Get()) && IsRootCanvas(c->GetObject())) roots.push_back(c.Get());
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return roots;
}

void UiSystem::ForEachShown(const std::function<void(const Shown&)>& visit) const {
    // Nested canvases that sort alone are found first (each may hold more), then every layer
    // draws in drawing order.
    std::vector<Layer> layers = RootLayers(RootCanvases(), ScreenSize());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer layer = layers[i];
        Visit<true>(*layer.Top, layer.Layout, [](const Shown&) {}, true, &layers);
    }
    for (std::size_t i : DrawingOrder(layers)) Visit<true>(*layers[i].Top, layers[i].Layout, visit, true, nullptr);
}

UiLayout UiSystem::LayoutOf(const Object& element) const {
    std::vector<const Object*> chain;               // the element up to its top-most canvas
    std::size_t canvasAt = 0;
    bool underCanvas = false;
    for (const Object* o = &element; o; o = o->GetTransform().Parent()) {
        chain.push_back(o);
        if (const Canvas* c = o->GetComponent<Canvas>(); c) {
            canvasAt = chain.size() - 1;
            underCanvas = true;
        }
    }
    const Vector2 screen = ScreenSize();
    if (!underCanvas) return {{Vector2(0.f), screen}, Vector2(1.f)};
    UiLayout layout = CanvasLayout(*chain[canvasAt]->GetComponent<Canvas>(), screen);
    for (std::size_t i = canvasAt; i-- > 0;) layout = Place(layout, *chain[i]);
    return layout;
}

Object* UiSystem::ElementAt(Vector2 p) const {
    Object* top = nullptr;
    ForEachShown([&](const Shown& s) {
        if (s.Layout.Rect.Contains(p) && CatchesTouches(*s.Element)) top = s.Element;
    });
    return top;
}

// The element hit, or the nearest of its parents that acts on touches (a button's label passes the
// touch to its button); nullptr when nothing is hit or nothing there acts.
Component* UiSystem::HandlerAt(Vector2 p) const {
    for (const Object* o = ElementAt(p); o; o = o->GetTransform().Parent()) {
        if (Component* c = Interactive(*o)) return c;
        if (o->GetComponent<Canvas>() && IsRootCanvas(*o)) break;
    }
    return nullptr;
}

bool UiSystem::TouchTaken(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.Taken;
}

void UiSystem::DragSlider(Slider& slider, Vector2 at) const {
    const Object* track = &slider.GetObject();
    if (slider.HandleRect && slider.HandleRect->GetObject().GetTransform().Parent())
        track = slider.HandleRect->GetObject().GetTransform().Parent();
    else if (slider.FillRect && slider.FillRect->GetObject().GetTransform().Parent())
        track = slider.FillRect->GetObject().GetTransform().Parent();
    const ScreenRect rect = RectOf(*track);
    const float width = rect.Size().x;
    const float t = width > 0.f ? std::clamp((at.x - rect.Min.x) / width, 0.f, 1.f) : 0.f;
    slider.SetValue(slider.Min + (slider.Max - slider.Min) * t);
}

void UiSystem::Down(Pointer& p, const Touch& t) {
    p.Taken = ElementAt(t.Position) != nullptr;
    Component* handler = HandlerAt(t.Position);
    if (auto* button = dynamic_cast<Button*>(handler)) {
        if (!button->Interactable) return;
        p.PressedButton = button;
        p.Inside = true;
        if (button->OnPress) button->OnPress.Call();
    } else if (auto* slider = dynamic_cast<Slider*>(handler)) {
        if (!slider->Interactable) return;
        p.DraggedSlider = slider;
        DragSlider(*slider, t.Position);
    } else if (auto* stick = dynamic_cast<Joystick*>(handler)) {
        p.HeldStick = stick;
        const UiLayout layout = LayoutOf(stick->GetObject());
        stick->FingerDown(t.Position, layout.Rect, layout.Unit, ScreenSize().x);
    }
}

void UiSystem::Moved(Pointer& p, const Touch& t) {
    if (Button* button = p.PressedButton.Get()) {
        if (!Alive(button)) p.PressedButton = nullptr;           // hidden while held: it hears no more
        else p.Inside = HandlerAt(t.Position) == button;
    }
    if (Slider* slider = p.DraggedSlider.Get()) {
        if (!Alive(slider)) p.DraggedSlider = nullptr;
        else if (slider->Interactable) DragSlider(*slider, t.Position);
    }
    if (Joystick* stick = p.HeldStick.Get()) {
        if (!Alive(stick)) {
            p.HeldStick = nullptr;
        } else {
            const UiLayout layout = LayoutOf(stick->GetObject());
            stick->FingerMoved(t.Position, layout.Rect, layout.Unit, ScreenSize().x);
        }
    }
}

void UiSystem::Up(Pointer& p, const Touch& t) {
    p.Ended = true;
    if (Button* button = p.PressedButton.Get(); Alive(button)) {
        p.Inside = HandlerAt(t.Position) == button;
        if (button->OnRelease) button->OnRelease.Call();
        button = p.PressedButton.Get();                         // the handler may have removed it
        if (p.Inside && Alive(button) && button->Interactable && button->OnClick) button->OnClick.Call();
    }
    if (Joystick* stick = p.HeldStick.Get()) stick->FingerUp(t.Position, ScreenSize().x);
    if (Button* button = p.PressedButton.Get()) button->pressedBy = 0;     // counted again below
    p.PressedButton = nullptr;
    p.DraggedSlider = nullptr;
    p.HeldStick = nullptr;
}

void UiSystem::BeginFrame() {
    // Input keeps a finger for the frame it ends in; its state goes the frame after.
    const std::vector<Touch> now = Input::Pointers();
    std::unordered_set<int> present;
    present.reserve(now.size());
    for (const Touch& t : now) present.insert(t.Id);
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (it->second.Ended || !present.contains(it->first)) {
            if (Button* b = it->second.PressedButton.Get()) b->pressedBy = 0;
            it = pointers.erase(it);
        } else {
            ++it;
        }
    }
    for (const Touch& t : now) {
        auto [it, isNew] = pointers.try_emplace(t.Id);
        if (isNew) Down(it->second, t);
        else if (t.Phase == TouchPhase::Moved) Moved(it->second, t);
        if (t.Phase == TouchPhase::Ended) Up(it->second, t);
    }
    // The pressed look: held by a finger that is over the button now.
    for (auto& [id, p] : pointers)
        if (Button* b = p.PressedButton.Get()) b->pressedBy = 0;
    for (auto& [id, p] : pointers)
        if (Button* b = p.PressedButton.Get(); Alive(b) && p.Inside) ++b->pressedBy;
    // A finger is offered to the world once, as it goes down: dragging across objects or holding
    // one touches nothing more.
    for (const Touch& t : now) {
        if (t.Phase != TouchPhase::Began || TouchTaken(t.Id)) continue;
        if (RaycastHit hit; Picking::Raycast(t.Position, hit)) Picking::Touch(hit);
    }
}

// Whether the drawing walk reaches the object: every object active in the hierarchy under a root
// canvas that is on is walked, in one layer or another.
bool UiSystem::Walked(const Object& o) const {
    if (!o.ActiveInHierarchy()) return false;
    const Object* top = nullptr;
    for (const Object* up = &o; up; up = up->GetTransform().Parent())
        if (up->GetComponent<Canvas>()) top = up;
    return top && std::any_of(canvases.begin(), canvases.end(), [&](const Ref<Canvas>& c) { return Alive(c.Get()) && &c->GetObject() == top; });
}

// Each frame, the sliders the drawing walk reaches (an object's first slider) show their value.
// Only where two of them move the same rectangle does their order count: then they are taken in
// drawing order as ForEachShown lists them, found by one walk that places nothing.
void UiSystem::ShowSliders() {
    std::erase_if(sliders, [](const Ref<Slider>& s) { return !s; });
    std::vector<const Slider*> shown;
    std::vector<const RectTransform*> moved;
    for (const Ref<Slider>& s : sliders) {
        const Object& o = s->GetObject();
        if (o.GetComponent<Slider>() != s.Get() || !Walked(o)) continue;
        shown.push_back(s.Get());
        for (const RectTransform* rect : {s->FillRect.Get(), s->HandleRect.Get()})
            if (rect) moved.push_back(rect);
    }
    std::sort(moved.begin(), moved.end());
    if (std::adjacent_find(moved.begin(), moved.end()) == moved.end()) {
        for (const Slider* s : shown) ShowSlider(*s);
        return;
    }
    std::vector<Layer> layers = RootLayers(RootCanvases(), ScreenSize());
    std::vector<std::pair<std::size_t, const Slider*>> found;      // by layer, each in its walk's order
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer layer = layers[i];
        Visit<false>(*layer.Top, layer.Layout, [&](const Shown& s) {
            if (const Slider* slider = s.Element->GetComponent<Slider>()) found.emplace_back(i, slider);
        }, true, &layers);
    }
    std::vector<std::size_t> firstOf(layers.size() + 1, found.size());
    for (std::size_t k = found.size(); k-- > 0;) firstOf[found[k].first] = k;
    for (std::size_t i = layers.size(); i-- > 0;) firstOf[i] = std::min(firstOf[i], firstOf[i + 1]);
    for (std::size_t i : DrawingOrder(layers))
        for (std::size_t k = firstOf[i]; k < firstOf[i + 1]; ++k) ShowSlider(*found[k].second);
}

void UiSystem::EndFrame(float) { ShowSliders(); }
