#pragma once
#include <string>

// What the game asks of the program around it: frame rate, screen, quality, quitting.
namespace Application {
std::string Version();
int TargetFrameRate();              // frames per second asked for; -1 lets the platform choose
void SetTargetFrameRate(int fps);
void Quit();                        // the run ends after this frame
bool QuitRequested();               // asked by the game, or by SIGINT or SIGTERM
// From now on SIGINT and SIGTERM ask the run to end after its frame, as Quit does; a second one
// ends the process at once.
void QuitOnStopSignals();
void ClearQuit();
bool FullScreen();
void SetFullScreen(bool on);
int QualityLevel();                 // 0..4
void SetQualityLevel(int level);
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int width, int height);   // the window layer reports its size here
bool Headless();
void SetHeadless(bool headless);
} // namespace Application
