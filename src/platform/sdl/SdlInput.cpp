/*
 * Turns SDL's key, mouse and touch events into calls on Input. Handle sorts an event by type and
 * passes it to a helper, which translates names, buttons, finger numbers and positions; positions
 * end up in pixels with y counted up from the bottom. The fingers now down are the only state kept
 * here, from their down event until their up event or Reset. SDL can mirror touches as mouse
 * events and the reverse, and those copies are dropped so that nothing is reported twice.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <map>
#include <utility>

#include "platform/Application.h"
#include "platform/Input.h"

namespace {

// SDL names a finger by its device and a number that may be large; Input's fingers are small
// numbers, the lowest free one for each new touch.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int>& Fingers() {
    // Shared by all calls with no lock, so events and Reset belong on one thread.
    static std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    return fingers;
}

// Only a down event may add a finger; a move or lift of an unknown one gives -2. A second down for
// a finger already held gets the number it has.
int FingerFor(SDL_TouchID device, SDL_FingerID finger, bool begin) {
    auto& fingers = Fingers();
    const auto key = std::make_pair(device, finger);
    if (auto it = fingers.find(key); it != fingers.end()) return it->second;
    if (!begin) return -2;
    int id = 0;
    // The map is ordered by SDL's ids, not by our numbers, so each candidate is checked against
    // all entries. With 0 and 2 taken, 0 fails and 1 is handed out.
    for (bool used = true; used; ) {
        used = false;
        for (const auto& [k, v] : fingers)
            if (v == id) used = true;
        if (used) ++id;
    }
    fingers[key] = id;
    return id;
}

// Scales window units to pixels and flips y. In an 800 by 600 window with 1600 by 1200 pixels,
// (100, 50) becomes (200, 1100). A window size of 0 leaves the scale at 1 instead of dividing by
// it.
Vector2 MousePixels(int x, int y, const SdlInput::Screen& s) {
    const float sx = s.WindowWidth > 0 ? static_cast<float>(s.PixelWidth) / static_cast<float>(s.WindowWidth) : 1.f;
    const float sy = s.WindowHeight > 0 ? static_cast<float>(s.PixelHeight) / static_cast<float>(s.WindowHeight) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(s.PixelHeight) - static_cast<float>(y) * sy};
}

bool HandleKey(const SDL_KeyboardEvent& k) {
    // A held key reaches Input as one press; its repeats are swallowed.
    if (k.repeat) return true;
    SDL_Keycode sym = k.keysym.sym;
    if (sym == SDLK_UNKNOWN) sym = SDL_GetKeyFromScancode(k.keysym.scancode);
    const std::string name = SdlInput::KeyName(sym);
    // Keys without a name are dropped here, yet still count as handled.
    if (!name.empty()) Input::KeyEvent(name, k.type == SDL_KEYDOWN);
    return true;
}

// SDL gives finger positions as fractions of the window from the top left, so they are scaled by
// pixels directly: (0.25, 0.25) on 1600 by 1200 becomes (400, 900).
bool HandleFinger(const SDL_TouchFingerEvent& f, const SdlInput::Screen& s) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return true;            // the mouse, already a finger of its own
    const bool begin = f.type == SDL_FINGERDOWN;
    const int id = FingerFor(f.touchId, f.fingerId, begin);
    if (id < 0) return true;                                    // a finger that went down before we looked
    const Vector2 at(f.x * static_cast<float>(s.PixelWidth), (1.f - f.y) * static_cast<float>(s.PixelHeight));
    const TouchPhase phase = begin ? TouchPhase::Began : f.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
    Input::TouchEvent(id, phase, at);
    // Frees the number for the next touch, once Input has had the end of this one.
    if (phase == TouchPhase::Ended) Fingers().erase({f.touchId, f.fingerId});
    return true;
}

// SDL counts left, middle, right; here right comes before middle. Other buttons give -1, which
// Handle doesn't report.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

namespace SdlInput {

void Start() { Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0); }

// Input isn't told that held fingers ended. Their later moves and lifts are ignored until they go
// down anew.
void Reset() { Fingers().clear(); }

// Returns an empty string for a key without a name. SDL's codes for letters and digits are their
// plain characters, so those need no table.
std::string KeyName(int sym) {
    if ((sym >= 'a' && sym <= 'z') || (sym >= '0' && sym <= '9')) return std::string(1, static_cast<char>(sym));
    switch (sym) {
    case SDLK_SPACE: return "space";
    case SDLK_RETURN: return "return";
    case SDLK_ESCAPE: return "escape";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_DELETE: return "delete";
    case SDLK_INSERT: return "insert";
    case SDLK_HOME: return "home";
    case SDLK_END: return "end";
    case SDLK_PAGEUP: return "page up";
    case SDLK_PAGEDOWN: return "page down";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RCTRL: return "right ctrl";
    case SDLK_LALT: return "left alt";
    case SDLK_RALT: return "right alt";
    case SDLK_KP_ENTER: return "enter";
    case SDLK_KP_PLUS: return "[+]";
    case SDLK_KP_MINUS: return "[-]";
    case SDLK_KP_MULTIPLY: return "[*]";
    case SDLK_KP_DIVIDE: return "[/]";
    case SDLK_KP_PERIOD: return "[.]";
    case SDLK_KP_0: return "[0]";
    case SDLK_MINUS: return "-";
    case SDLK_EQUALS: return "=";
    case SDLK_LEFTBRACKET: return "[";
    case SDLK_RIGHTBRACKET: return "]";
    case SDLK_SEMICOLON: return ";";
    case SDLK_QUOTE: return "'";
    case SDLK_COMMA: return ",";
    case SDLK_PERIOD: return ".";
    case SDLK_SLASH: return "/";
    case SDLK_BACKSLASH: return "\\";
    case SDLK_BACKQUOTE: return "`";
    default: break;
    }
    // SDL numbers keypad 1 to 9 in a row with 0 after the 9, which is why 0 has its own case
    // above.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return "[" + std::to_string(sym - SDLK_KP_1 + 1) + "]";
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return "f" + std::to_string(sym - SDLK_F1 + 1);
    return {};
}

// True means the event was of a kind dealt with here, even if nothing was passed on; false leaves
// it to the caller.
bool Handle(const SDL_Event& e, const Screen& s) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(e.key);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(e.tfinger, s);
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;   // a finger, already reported as one
        Input::MouseMoveEvent(MousePixels(e.motion.x, e.motion.y, s));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        const int button = MouseButton(e.button.button);
        // The position goes first, so Input already has the pointer at the click when the button
        // changes. Buttons it has no number for still move the pointer.
        Input::MouseMoveEvent(MousePixels(e.button.x, e.button.y, s));
        if (button >= 0) Input::MouseButtonEvent(button, e.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    default: return false;
    }
}

// Uses the screen size for both window and pixels, so mouse positions are flipped but not scaled.
// That fits only where one window unit is one pixel.
bool Handle(const SDL_Event& e) {
    const Screen s{Application::ScreenWidth(), Application::ScreenHeight(), Application::ScreenWidth(), Application::ScreenHeight()};
    return Handle(e, s);
}

} // namespace SdlInput
