#pragma once
#include <string>

union SDL_Event;

// SDL's events as Input events, for the window layer's event loop: keys by the names Input knows,
// fingers with small ids of their own, the mouse (never the copies SDL makes of touches, nor the
// touches it makes of the mouse). Works on pushed events too: it reads only the event, never SDL's
// keyboard or mouse state.
namespace SdlInput {

// The window in SDL's points (mouse coordinates) and its drawable in pixels (the screen size the
// UI lays out for); they differ on high-density screens.
struct Screen {
    int WindowWidth = 0, WindowHeight = 0;
    int PixelWidth = 0, PixelHeight = 0;
};

// Tells Input whether the device has a touch screen; after SDL_Init.
void Start();
// One event; true when it was input. Without a screen, the application's screen size serves as both.
bool Handle(const SDL_Event& event, const Screen& screen);
bool Handle(const SDL_Event& event);
// Input's name of an SDL key code; "" for a key the game has no name for.
std::string KeyName(int sdlKeycode);
// Forgets the fingers SDL has reported (a new window, a test).
void Reset();

} // namespace SdlInput
