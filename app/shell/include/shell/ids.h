#pragma once
// Command and control identifiers of the shell, with the texts of the menus and toolbars.
#include <vector>

#include "mfc/types.h"

// Application commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_FINDER = 57667;
// Main frame commands.
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
constexpr UINT ID_VIEW_MANAGER = 32776;
constexpr UINT ID_VIEW_OPTIONS = 32968;
constexpr UINT ID_UNITS_FORMATS = 33051;
constexpr UINT ID_PARAM_EXPORT_SETTINGS = 32779;
constexpr UINT ID_USER_MANUAL = 32794;
constexpr UINT ID_SUPPLEMENT = 32814;
constexpr UINT ID_LOGFILE_SETTINGS = 32799;
constexpr UINT ID_GRID_WIDTH = 32815;
constexpr UINT ID_AUTO_ZOOM_SCALE = 32816;
constexpr UINT ID_VIEW_LOG_WINDOW = 50001;
constexpr UINT ID_DISABLE_GL_HW = 50013;
constexpr UINT ID_TOOLBARS = 50032;
constexpr UINT ID_WINDOW_FONT = 50047;
// Child frame commands.
constexpr UINT ID_VIEW_MODEL = 32804;
constexpr UINT ID_VIEW_RESULT = 50055;
constexpr UINT ID_MATERIALS = 32867;
constexpr UINT ID_MESH_CONTROL = 33004;
constexpr UINT ID_SECTION_FORCES = 33002;
constexpr UINT ID_VIEW_LOGFILE = 32798;
constexpr UINT ID_OBJECT_EDIT = 35001;
// Printing from the window (shell/print_commands.h): the report and the results appendix.
constexpr UINT ID_PRINT_REPORT = 50015;
constexpr UINT ID_PREVIEW_REPORT = 57609;
constexpr UINT ID_PRINT_APPENDIX = 50025;
constexpr UINT ID_PREVIEW_APPENDIX = 33080;
// The modelling views' Edit: the editor of the selection.
constexpr UINT ID_EDIT_SELECTED_OBJECT = 33098;
// Combo buttons (button id, combo id).
constexpr UINT ID_COMBO_SELECT_FILTER = 50008;
constexpr UINT ID_BUTTON_MATERIAL = 32865;
constexpr UINT ID_COMBO_MATERIAL = 61451;
constexpr UINT ID_COMBO_STRESS = 50114;
constexpr UINT ID_BUTTON_WIDTH = 32884;
constexpr UINT ID_COMBO_WIDTH = 61449;
constexpr UINT ID_COMBO_GRID = 50002;
// Modelling commands without a handler in this program yet (their tools come later).
constexpr UINT ID_TOOL_POLYGON = 32813;
constexpr UINT ID_STANDARD_SECTIONS = 32969;
constexpr UINT ID_UNION = 33013;
constexpr UINT ID_DIVIDE = 33012;
// Result view buttons.
constexpr UINT ID_JACK_UP = 32806;
constexpr UINT ID_JACK_DOWN = 32807;
constexpr UINT ID_NORMALIZE = 32970;
constexpr UINT ID_CONTOUR_PLOT = 33049;
constexpr UINT ID_AXES_INCREASE = 32991;
constexpr UINT ID_AXES_DECREASE = 32988;
constexpr UINT ID_AXES_NORMALIZE = 32985;
constexpr UINT ID_AXIS_X_INCREASE = 32975;
constexpr UINT ID_AXIS_X_DECREASE = 32977;
constexpr UINT ID_AXIS_Y_INCREASE = 32978;
constexpr UINT ID_AXIS_Y_DECREASE = 32980;
constexpr UINT ID_AXIS_Z_INCREASE = 32981;
constexpr UINT ID_AXIS_Z_DECREASE = 32982;
constexpr UINT ID_EXTRUDE = 33052;
constexpr UINT ID_EXTRUSION_DECREASE = 33064;
constexpr UINT ID_EXTRUSION_INCREASE = 33063;
constexpr UINT ID_DISTANCE_INCREASE = 33057;
constexpr UINT ID_DISTANCE_DECREASE = 33058;
constexpr UINT ID_COLOR_PLOT = 50026;
constexpr UINT ID_LIGHTING = 50027;
constexpr UINT ID_WIREFRAME = 50028;
constexpr UINT ID_TWO_DIMENSIONAL = 50029;
// Centre of rotation of the result views.
constexpr UINT ID_LOCAL_ORIGIN = 33087;
constexpr UINT ID_SHEAR_CENTER = 33088;
// The result view's picture to the clipboard.
constexpr UINT ID_SNAP_CLIENT = 50023;
// The framework's clip-plane and stress-scale dialog.
constexpr UINT ID_CLIP_PLANES = 27020;

// A menu item (id 0: separator): the command table's menu text, or its own where the same
// command stands in two places under two names.
struct CMenuItemDef {
  UINT nID;
  const char* text = nullptr;
};
struct CMenuPopupDef {
  const char* title;
  std::vector<CMenuItemDef> items;
};
// Menu 128 (no document open) and the document menus 108 (massive) and 109 (thin-walled).
const std::vector<CMenuPopupDef>& MenuDef(UINT nMenuID);

// A toolbar of the program: title, small and large resource, buttons (0: separator).
struct CToolBarDef {
  const char* title;
  UINT smallRes;
  UINT largeRes;
  std::vector<UINT> buttons;
  // Docking: any side (0xF000) or top or bottom (0xA000); the first dock side.
  UINT alignment;
  bool dockRight;
};
// The nine toolbars in table order.
const std::vector<CToolBarDef>& ToolBarDefs();
// The six button groups of the customisation page, by toolbar title.
const std::vector<const char*>& ButtonGroupTitles();

// A combo button of the combo-button map.
struct CComboDef {
  UINT buttonID;
  UINT comboID;
  UINT style;  // 2 drop-down with edit field, 3 drop-down list
  int defaultWidth;
  int minimumWidth;
  int dropHeight;
};
const std::vector<CComboDef>& ComboButtonMap();
const CComboDef* FindComboDef(UINT buttonID);

// The stress-component names of the two document kinds.
const std::vector<const char*>& ThinWalledStressNames();
const std::vector<const char*>& MassiveStressNames();
