#pragma once
// The combo buttons of the main frame acting on the active child frame: the selection filter,
// the active material, the stress component and the grid spacing. A choice in a combo reaches
// the active frame's view or document; a modelling view gaining the focus sets the selection
// filter and the stress-component combos from its state.
#include <QString>
#include <functional>

#include "mfc/types.h"

class CMainFrame;
class CChildFrame;
class COGL2DView;
class CTarvelView;
class IShellView;
class QComboBox;

// Connects the combos' signals and the focus changes of the application to the handlers
// below (called once by the main frame when its toolbars are built).
void ConnectFrameCombos(CMainFrame& frame);
// Gives the keyboard focus to the active child frame's view (nothing without one).
void FocusActiveView(CMainFrame& frame);

// The idle update of the combos: the selection filter, active material and active width set
// what a modelling view makes next and are greyed while a result view is active.
void UpdateFrameCombos(CMainFrame& frame);

// The active child frame of the main frame (null: none).
CChildFrame* ActiveChildFrame(const CMainFrame& frame);
// The modelling logic behind a view (null: the view is no modelling view).
CTarvelView* ModellingLogic(IShellView* view);

// The selection-filter combos show entry nIndex (0 nodes, 1 edges, 2 sections, 3 all).
void SetCurSelSelectFilter(CMainFrame& frame, int nIndex);
// The entry of a filter word: 2 (nodes) 0, 4 (edges) 1, 1 (sections) 2, any other 3.
int SelectFilterEntry(UINT uiFilter);

// The handlers of the combos (index or text chosen by the user).
void OnSelectFilterChosen(CMainFrame& frame, int index);
void OnMaterialChosen(CMainFrame& frame, const QString& name);
void OnStressComponentChosen(CMainFrame& frame, int index);
void OnGridSpacingSelected(CMainFrame& frame, int index);
// A spacing typed into the grid combo's edit field (display units).
void OnGridSpacingEntered(CMainFrame& frame, QComboBox* combo);
// The "Active width" combos, by the grid combo's rule: an item chosen from the list, a width
// typed into the edit field (display units). The active modelling view's running tool is handed
// the new width.
void OnWidthSelected(CMainFrame& frame, int index);
void OnWidthEntered(CMainFrame& frame, QComboBox* combo);
// The active modelling view hands the active width and material to its running tool.
void HandActiveValuesToView(CMainFrame& frame);
// A view of a child frame gained the focus: the filter and stress combos follow it.
void OnViewFocused(CMainFrame& frame, CChildFrame& child);

// The snap spacing of the active frame's 2D view becomes the current grid spacing.
void ApplyGridSpacingToView(CMainFrame& frame);

// The label of the current length unit (the coordinate-input dialog shows it beside its
// fields; the main frame's unitsChanged() says when it changed).
QString CurrentLengthUnitLabel();
