// The GUI kit in one include.
#pragma once
#include "platform/gui/cframe.h"
#include "platform/gui/cgraphics.h"
#include "platform/gui/ctextlabel.h"
#include "platform/gui/ctimer.h"
#include "platform/gui/cview.h"
#include "platform/gui/vstguibase.h"
