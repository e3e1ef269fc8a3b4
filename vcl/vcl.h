// The window layer: forms, controls, menus, dialogs, timer, bitmaps and canvases.
#pragma once
#include "controls.h"
#include "dialogs.h"
#include "forms.h"
#include "graphics.h"
#include "menus.h"
