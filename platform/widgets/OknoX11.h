#pragma once
// What Qt does not say about a top-level window on X11, one job a file: keeping it off the
// taskbar and pager, where the X server really has it, whether a compositor shows its
// opacity, which part of it takes the pointer, the pointer's moves, and the screen's pixels.
#include "platform/widgets/EkranX11.h"
#include "platform/widgets/KompozytorX11.h"
#include "platform/widgets/KsztaltX11.h"
#include "platform/widgets/MiejsceX11.h"
#include "platform/widgets/PasekZadanX11.h"
#include "platform/widgets/RuchX11.h"
