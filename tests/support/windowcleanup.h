#pragma once

// Ends what a test left open: the main window is closed with its exit
// question answered, then every other window the registry holds; a window
// that is still there a second later (a dialog whose modal run a test left
// behind) is deleted. Returns once all of them are gone.
void closeAllWindows();
