// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_widgets.h"

PanelWidgets panelWidgets;
