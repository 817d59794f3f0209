#pragma once
// The window kit's stack of saved windows, for the kit's own start-up.

// Drops every saved window without restoring anything.
void ForgetSavedWindows();
