#pragma once

/// Offers every screen of the program to the main window, each with the factory of its frame.
void RegisterProgramScreens();
