#pragma once
// On the native Wayland path the ruler is an overlay layer surface, above every window. An
// ordinary window of ours (a dialog, a message box, Qt's colour and font dialogs) would open
// under it, and the compositor cannot be told that it belongs to the ruler (a layer surface
// is no window's parent). So each becomes an overlay surface of its own as it first shows:
// above the ruler, centred on the ruler's output, taking the keys once shown. Menus and
// other popups stay Qt's popups of their window.

// Installs that rule for the whole application (once, after the application object exists);
// nothing off the layer path.
void DialogiNaWarstwie();
