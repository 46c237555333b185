#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

class Button;
class Canvas;
class Component;
class Joystick;
class Object;
class Slider;
struct Touch;

// Where an element lies on the screen, and how many pixels a canvas unit takes inside it.
struct UiLayout {
    ScreenRect Rect;
    Vector2 Unit{1.f};
};

// The UI of a world: lays the canvases out on the screen size of the moment, hit-tests every finger
// (and the mouse, as one more finger) and hands it to the element it went down on, so several
// fingers work at once: one on each stick, one on a button. It runs at the start of the frame, so
// handlers and the sticks' axes are done before the game's OnFrame. A finger that goes down on an
// element that catches touches belongs to the UI until lifted; the rest go to the 3D object under
// them (Picking), in the same phase.
// Drawing is UiDraw's; this runs headless.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(World&) {}

    void BeginFrame() override;
    void EndFrame(float dt) override;

    // --- what the renderer and tests ask --------------------------------------------------------
    // Whether the pointer (a finger id, or Input::MouseFingerId) went down on the UI; true from its
    // first frame to the frame it ends in.
    bool TouchTaken(int pointerId) const;
    // The top-most shown element that catches touches at a point (pixels, origin bottom left).
    Object* ElementAt(Vector2 screenPoint) const;
    // Where an element lies now, shown or not; the whole screen for an object under no canvas.
    UiLayout LayoutOf(const Object& element) const;
    ScreenRect RectOf(const Object& element) const { return LayoutOf(element).Rect; }
    Vector2 ScreenSize() const;

    struct Shown {
        Object* Element;
        UiLayout Layout;
    };
    // Every shown UI object in drawing order, bottom first: canvases by sort order, each tree
    // parents before children, later siblings over earlier ones.
    void ForEachShown(const std::function<void(const Shown&)>& visit) const;

    // --- used by Canvas -------------------------------------------------------------------------
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // --- used by Slider -------------------------------------------------------------------------
    void AddSlider(Slider& slider);

private:
    struct Pointer {
        Ref<Button> PressedButton;
        Ref<Slider> DraggedSlider;
        Ref<Joystick> HeldStick;
        bool Taken = false;
        bool Inside = false;
        bool Ended = false;
    };

    std::vector<Canvas*> RootCanvases() const;
    Component* HandlerAt(Vector2 screenPoint) const;
    void Down(Pointer& p, const Touch& t);
    void Moved(Pointer& p, const Touch& t);
    void Up(Pointer& p, const Touch& t);
    void DragSlider(Slider& slider, Vector2 at) const;
    bool Walked(const Object& o) const;
    void ShowSliders();

    std::vector<Ref<Canvas>> canvases;        // in the order they were shown
    std::vector<Ref<Slider>> sliders;         // every slider in play, active or not
    std::map<int, Pointer> pointers;
};
