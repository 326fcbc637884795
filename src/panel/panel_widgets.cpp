#include "panel/panel_widgets.h"

PanelWidgets panelWidgets;
