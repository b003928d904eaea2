#pragma once
// The layout lines of a document's store: I10_Disp ... I48_BackColor3, one
// line per element field of the four calendar types' layouts.

#include "document/kclitem.h"
#include "persist/kini.h"

#include <array>

void LoadLayouts(kini& store, std::array<kclitems, 4>& layouts);
void SaveLayouts(kini& store, const std::array<kclitems, 4>& layouts);
// One element, numbered 10 x (calendar type + 1) + element index.
void LoadLayoutItem(kini& store, kclitem& item, int number);
void SaveLayoutItem(kini& store, const kclitem& item, int number);
