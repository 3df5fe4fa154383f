/*
 * Holds the menus, toolbars, combo boxes and stress names of the program as tables that callers
 * read by const reference. A document menu starts as a copy of the main menu and is extended by
 * inserting at fixed positions, so the order of the entries and of the insertions matters. Each
 * accessor builds its tables on its first call and keeps them until the program ends, so
 * references and pointers into them stay valid. An ID of 0 stands between groups of entries.
 */
#include "shell/ids.h"

#include <map>

#include "doc/command_ids.h"
#include "shell/glview.h"
#include "views/mmodelview.h"
#include "views/sectiontextio.h"
#include "views/tarvelview.h"
#include "views/thwresultview.h"

// The menu and toolbar tables keep one line per group of entries.
// clang-format off
namespace {

// DocumentMenu counts on this order: File first, View second, and New and Open as the first two
// entries of File. A command may stand in several menus with different texts, as ID_UNITS_FORMATS
// does under Options and Customize.
std::vector<CMenuPopupDef> MainMenu() {
  return {
      {"&File",
       {{ID_FILE_NEW}, {ID_FILE_OPEN}, {0}, {ID_FILE_PRINT_SETUP}, {0}, {ID_PARAM_EXPORT_SETTINGS},
        {ID_LOGFILE_SETTINGS}, {0}, {ID_FILE_MRU_FILE1}, {0}, {ID_APP_EXIT}}},
      {"&View", {{ID_VIEW_STATUS_BAR}}},
      {"O&ptions", {{ID_VIEW_OPTIONS}, {ID_UNITS_FORMATS, "Settings"}, {ID_WINDOW_FONT, "Font"}}},
      {"C&ustomize",
       {{ID_UNITS_FORMATS}, {ID_GRID_WIDTH}, {ID_TOOLBARS}, {ID_VIEW_OPTIONS, "&Color settings"}, {ID_WINDOW_FONT},
        {0}, {ID_DISABLE_GL_HW}, {ID_AUTO_ZOOM_SCALE}, {0}, {ID_VIEW_STATUS_BAR, "View &Status Bar"},
        {ID_VIEW_MANAGER}, {ID_VIEW_LOG_WINDOW}}},
      {"&Help", {{ID_HELP_FINDER}, {0}, {ID_USER_MANUAL}, {ID_SUPPLEMENT}, {0}, {ID_APP_ABOUT}}},
  };
}

// A document menu: the main menu with the document's file, edit, view and calculation
// commands.
std::vector<CMenuPopupDef> DocumentMenu(bool bMassive) {
  std::vector<CMenuPopupDef> menu = MainMenu();
  // This reference points into menu and may be used only until the first menu.insert below, which
  // can move the popups and leave it dangling.
  std::vector<CMenuItemDef>& file = menu[0].items;
  // Position 2 is right after New and Open, so Close and the save commands join them ahead of the
  // first separator.
  file.insert(file.begin() + 2, {{ID_FILE_CLOSE}, {ID_FILE_SAVE}, {ID_FILE_SAVE_AS}, {0}, {ID_IMPORT_SECTION},
                                 {ID_EXPORT_SECTION}, {0}, {ID_PRINT_REPORT}, {ID_PREVIEW_REPORT},
                                 {ID_PRINT_APPENDIX}, {ID_PREVIEW_APPENDIX}});
  menu[1].items.insert(menu[1].items.begin(),
                       {{ID_VIEW_MODEL}, {ID_VIEW_RESULT}, {0}, {ID_VIEW_LOGFILE}, {0}, {ID_VIEW_ZOOM_IN},
                        {ID_VIEW_ZOOM_OUT}, {ID_VIEW_ZOOM_MODEL}, {ID_VIEW_ZOOM_WINDOW}, {ID_SET_LIMITS}, {ID_LOCAL_ORIGIN},
                        {ID_SHEAR_CENTER}, {0}, {ID_VIEW_GRID},
                        {ID_VIEW_SNAP_GRID}, {0}, {ID_VIEW_SECTION_NAMES}, {ID_VIEW_NODE_NAMES},
                        {ID_VIEW_EDGE_NAMES}, {0}});
  CMenuPopupDef calc{"&Calculation",
                     {{ID_CALCULATE}, {ID_STOP_CALCULATE}, {0}, {ID_MATERIALS}, {ID_SECTION_FORCES},
                      {ID_ADD_COMMENT}, {0}, {ID_EXPORT_PARAMETERS}, {ID_DXF_EXPORT}}};
  if (bMassive) {
    // Position 1 puts these between ID_CALCULATE and ID_STOP_CALCULATE, so the stop command ends
    // up after the mesh commands.
    calc.items.insert(calc.items.begin() + 1, {{ID_REFINE_CALCULATE}, {ID_SMOOTH}, {ID_FINER}, {ID_COARSER},
                                               {ID_MESH_CONTROL}, {ID_ADVANCED_OPTIONS}, {ID_SECTION_SYMMETRY}});
  } else {
    // The stress points along the segments of the thin-walled result view.
    calc.items.insert(calc.items.begin() + 1, {{ID_FINER}, {ID_COARSER}});
  }
  // Each position counts the popups present at that moment. Calculation goes in at 2, Results at
  // 3, then Edit at 1 and Draw at 2, which gives File, Edit, Draw, View, Calculation, Results,
  // Options, Customize, Help. Changing the order of these insertions changes the menu bar.
  menu.insert(menu.begin() + 2, calc);
  // The result views' display: stress scale, style, perspective, axis scaling, centre of
  // rotation and clip planes.
  CMenuPopupDef results{"&Results",
                        {{ID_JACK_UP}, {ID_JACK_DOWN}, {ID_NORMALIZE}, {0}, {ID_COLOR_PLOT}, {ID_WIREFRAME},
                         {ID_LIGHTING}, {ID_TWO_DIMENSIONAL}, {0}, {ID_EXTRUDE}, {ID_DISTANCE_INCREASE},
                         {ID_DISTANCE_DECREASE}, {ID_EXTRUSION_INCREASE}, {ID_EXTRUSION_DECREASE}, {0},
                         {ID_AXES_INCREASE}, {ID_AXES_DECREASE}, {ID_AXES_NORMALIZE}, {ID_AXIS_X_INCREASE},
                         {ID_AXIS_X_DECREASE}, {ID_AXIS_Y_INCREASE}, {ID_AXIS_Y_DECREASE}, {ID_AXIS_Z_INCREASE},
                         {ID_AXIS_Z_DECREASE}, {0}, {ID_LOCAL_ORIGIN, "Center of Rotation: &Local origin"},
                         {ID_SHEAR_CENTER, "Center of Rotation: &Shear-center"}, {0}, {ID_CLIP_PLANES},
                         {ID_SNAP_CLIENT}}};
  // The massive result view's contour bands, after the lighting.
  if (bMassive) results.items.insert(results.items.begin() + 7, {ID_CONTOUR_PLOT});
  menu.insert(menu.begin() + 3, results);
  CMenuPopupDef edit{"&Edit",
                     {{ID_EDIT_UNDO_SEL}, {ID_EDIT_REDO_SEL}, {0}, {ID_EDIT_CUT_SEL}, {ID_EDIT_COPY_SEL},
                      {ID_EDIT_PASTE_SEL}, {ID_EDIT_DELETE_SEL}, {ID_EDIT_MOVE_SEL}, {ID_EDIT_SELECTED_OBJECT}, {0}, {ID_VIEW_POINTER},
                      {ID_REPEAT_QUIT}, {ID_EDIT_ENTER_COORD},
                      {0}, {ID_FLIP_HORIZONTAL}, {ID_FLIP_VERTICAL},
                      {0}, {ID_VIEW_SOLID}}};
  menu.insert(menu.begin() + 1, edit);
  // The massive documents show their element mesh from the Options menu.
  if (bMassive)
    for (CMenuPopupDef& popup : menu)
      if (popup.title == std::string("O&ptions")) popup.items.insert(popup.items.begin(), {{ID_SHOW_ELEMENT_MESH}, {0}});
  // The drawing tools: the thin-walled ones, or the massive ones.
  CMenuPopupDef draw{"&Draw", {}};
  if (bMassive) {
    draw.items = {{ID_TOOL_RECTANGLE}, {ID_TOOL_QUAD}, {ID_TOOL_TRIANGLE}, {ID_TOOL_POLYGON}, {ID_TOOL_CIRCLE},
                  {ID_TOOL_NEWNODE}, {0}, {ID_TOOL_FILLET}, {ID_UNION}, {ID_DIVIDE}, {0}, {ID_STANDARD_SECTIONS}};
  } else {
    draw.items = {{ID_TOOL_POLYLINE}, {ID_TOOL_NEWNODE}, {0}, {ID_TOOL_RECTANGLE}, {ID_TOOL_QUAD},
                  {ID_TOOL_TRIANGLE}, {ID_TOOL_CIRCLE}, {0}, {ID_TOOL_FILLET}, {ID_TOOL_TAPER}, {0},
                  {ID_STANDARD_SECTIONS}};
  }
  menu.insert(menu.begin() + 2, draw);
  return menu;
}

}  // namespace

// 108 gives the menu of the massive documents and 109 that of the thin-walled ones; any other ID
// gets the main menu, so an unknown ID is no error. The first call builds all three, whichever is
// asked for.
const std::vector<CMenuPopupDef>& MenuDef(UINT nMenuID) {
  static const std::vector<CMenuPopupDef> main = MainMenu();
  static const std::vector<CMenuPopupDef> massive = DocumentMenu(true);
  static const std::vector<CMenuPopupDef> thin = DocumentMenu(false);
  if (nMenuID == 108) return massive;
  if (nMenuID == 109) return thin;
  return main;
}

const std::vector<CToolBarDef>& ToolBarDefs() {
  // The titles also serve as text in ButtonGroupTitles, so a renamed toolbar has to be changed in
  // both places. Buttons such as ID_BUTTON_MATERIAL appear again in ComboButtonMap, which gives
  // the combo box that belongs to them.
  static const std::vector<CToolBarDef> defs = {
      // The calculation buttons of the framework's toolbar: the documents' calculation commands.
      {"Calculations", 27002, 27003, {ID_CALCULATE, ID_STOP_CALCULATE, 0, ID_FINER, ID_COARSER}, 0xF000, true},
      {"Geometric objects", 138, 256, {32802, 32785, 0, 32773, 32775, 32777, 32813, 32772, 0, 32969}, 0xF000, true},
      {"Active material", 263, 269, {ID_BUTTON_MATERIAL}, 0xA000, false},
      {"Active width", 275, 277, {ID_BUTTON_WIDTH}, 0xA000, false},
      {"Result view tools", 271, 273, {ID_COMBO_STRESS, 0, 32806, 32807, 32970, 0, 33049}, 0xA000, false},
      {"Axis scaling-tools", 615, 617, {32991, 32988, 32985, 0, 32975, 32977, 32978, 32980, 32981, 32982}, 0xF000,
       false},
      {"Object modification-tools", 625, 627, {33013, 33012, 32920, 33019}, 0xF000, true},
      // The clip-plane buttons belong to the framework's clip-plane dialog, which comes with the
      // result views.
      {"Clip-plane tools", 27016, 27017, {ID_CLIP_PLANES}, 0xF000, false},
      {"Extrude-tools", 27018, 27046, {33052, 33064, 33063, 33057, 33058}, 0xF000, false},
  };
  return defs;
}

// clang-format on

const std::vector<const char*>& ButtonGroupTitles() {
  // Six of the nine toolbars are listed. The three left out, Active material, Active width and
  // Result view tools, each hold a button that has an entry in ComboButtonMap.
  static const std::vector<const char*> groups = {"Calculations",       "Geometric objects",
                                                  "Axis scaling-tools", "Object modification-tools",
                                                  "Clip-plane tools",   "Extrude-tools"};
  return groups;
}

const std::vector<CComboDef>& ComboButtonMap() {
  // The first ID is that of the toolbar button, the second that of the combo box. They differ for
  // material and width and are the same in the other three entries.
  static const std::vector<CComboDef> map = {
      {ID_COMBO_SELECT_FILTER, ID_COMBO_SELECT_FILTER, 3, 150, 40, 1000},
      {ID_BUTTON_MATERIAL, ID_COMBO_MATERIAL, 3, 150, 40, 8000},
      {ID_COMBO_STRESS, ID_COMBO_STRESS, 3, 180, 40, 8000},
      {ID_BUTTON_WIDTH, ID_COMBO_WIDTH, 2, 100, 40, 2000},
      {ID_COMBO_GRID, ID_COMBO_GRID, 2, 100, 40, 2000},
  };
  return map;
}

// Searches by the button's ID, not the combo's: ID_BUTTON_MATERIAL finds the entry with
// ID_COMBO_MATERIAL. A button without a combo box gives null, so callers must test the result. The
// pointer leads into the static table and must not be deleted.
const CComboDef* FindComboDef(UINT buttonID) {
  for (const CComboDef& c : ComboButtonMap()) {
    if (c.buttonID == buttonID) return &c;
  }
  return nullptr;
}

const std::vector<const char*>& ThinWalledStressNames() {
  // A name is known only by its position, and the positions differ from the massive list:
  // Resulting Sigma_x is at index 9 here and at 10 there, Effective stress at 11 here and at 14
  // there. An index kept from one list must not be used in the other.
  static const std::vector<const char*> names = {"Sigma_x due to N",  "Sigma_x due to M_y", "Sigma_x due to M_z",
                                                 "Sigma_x due to B",  "Tau due to V_y",     "Tau due to V_z",
                                                 "Tau due to T_stv",  "Tau due to T_wrp",   "Omega",
                                                 "Resulting Sigma_x", "Resulting Tau",      "Effective stress"};
  return names;
}

const std::vector<const char*>& MassiveStressNames() {
  // Only the first three names match the thin-walled list. From index 3 on, the shear stresses of
  // each force come as separate xy and xz components, which makes 15 names instead of 12.
  static const std::vector<const char*> names = {
      "Sigma_x due to N",  "Sigma_x due to M_y", "Sigma_x due to M_z", "Tau_xy due to V_y", "Tau_xz due to V_y",
      "Tau_xy due to V_z", "Tau_xz due to V_z",  "Tau_xy due to M_x",  "Tau_xz due to M_x", "Tau_r due to M_x",
      "Resulting Sigma_x", "Resulting Tau_xy",   "Resulting Tau_xz",   "Resulting Tau",     "Effective stress"};
  return names;
}
