#pragma once
// Keeping a top-level window off the taskbar and the pager on X11.
class QWidget;

// Keeps the window off the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER) at every showing, as a window manager drops the states when a
// window is hidden: at once when the window is showing (from its showEvent, before it maps),
// else from its next showing on, so a window not shown yet is not created for it.
// Does nothing off X11.
void UkryjNaPaskuZadan(QWidget* window);
