#include "shell/ids.h"

#include <map>

#include "doc/commands.h"

namespace {

std::vector<CMenuPopupDef> MainMenu() {
  return {
      {"&File",
       {{ID_FILE_NEW, "&New\tCtrl+N"},
        {ID_FILE_OPEN, "&Open...\tCtrl+O"},
        {0, nullptr},
        {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
        {0, nullptr},
        {ID_PARAM_EXPORT_SETTINGS, "Para&meter export settings"},
        {ID_LOGFILE_SETTINGS, "&Logfile settings"},
        {0, nullptr},
        {ID_FILE_MRU_FILE1, "Recent File"},
        {0, nullptr},
        {ID_APP_EXIT, "E&xit"}}},
      {"&View", {{ID_VIEW_STATUS_BAR, "&Status Bar"}}},
      {"O&ptions", {{ID_VIEW_OPTIONS, "&View Options"}, {ID_UNITS_FORMATS, "Settings"}, {ID_WINDOW_FONT, "Font"}}},
      {"C&ustomize",
       {{ID_UNITS_FORMATS, "&Units && Formats"},
        {ID_GRID_WIDTH, "&Grid spacing && Active width"},
        {ID_TOOLBARS, "&Toolbars"},
        {ID_VIEW_OPTIONS, "&Color settings"},
        {ID_WINDOW_FONT, "&Window font"},
        {0, nullptr},
        {ID_DISABLE_GL_HW, "&Disable OpenGL hardware acceleration"},
        {ID_AUTO_ZOOM_SCALE, "Automatically zoom && scale results"},
        {0, nullptr},
        {ID_VIEW_STATUS_BAR, "View &Status Bar"},
        {ID_VIEW_MANAGER, "View Manager W&indow"},
        {ID_VIEW_LOG_WINDOW, "View &Log Window"}}},
      {"&Help",
       {{ID_HELP_FINDER, "&Help Topics"},
        {0, nullptr},
        {ID_USER_MANUAL, "User manual"},
        {ID_SUPPLEMENT, "Supplement"},
        {0, nullptr},
        {ID_APP_ABOUT, "&About Tarvel..."}}},
  };
}

// A document menu: the main menu with the document's file, view and calculation commands.
std::vector<CMenuPopupDef> DocumentMenu(bool bMassive) {
  std::vector<CMenuPopupDef> menu = MainMenu();
  std::vector<CMenuItemDef>& file = menu[0].items;
  file.insert(file.begin() + 2, {{ID_FILE_CLOSE, "&Close"}, {ID_FILE_SAVE, "&Save\tCtrl+S"},
                                 {ID_FILE_SAVE_AS, "Save &As..."}});
  menu[1].items.insert(menu[1].items.begin(),
                       {{ID_VIEW_MODEL, "View &Modelling mode\tM"}, {ID_VIEW_RESULT, "View &Results mode\tR"},
                        {0, nullptr}, {ID_VIEW_LOGFILE, "&View logfile"}, {0, nullptr},
                        // The two-dimensional views' zoom, grid and names (the views answer them).
                        {50018, "Zoom &In\t+"}, {50019, "Zoom &Out\t-"}, {50020, "Zoom &Model\t*"},
                        {50016, "Zoom &Window"}, {0, nullptr}, {50007, "&Grid"}, {50014, "Snap to g&rid"},
                        {0, nullptr}, {50003, "Section &names"}, {50004, "&Node names"},
                        {50005, "&Edge names"}, {0, nullptr}});
  CMenuPopupDef calc{"&Calculation",
                     {{ID_CALCULATE, "&Calculate\tC"}, {ID_STOP_CALCULATE, "S&top calculate\tS"}, {0, nullptr},
                      {ID_MATERIALS, "M&aterials"}, {ID_SECTION_FORCES, "&Section Forces"},
                      {ID_ADD_COMMENT, "Add commen&t"}, {0, nullptr},
                      {ID_EXPORT_PARAMETERS, "&Export parameters"}, {ID_DXF_EXPORT, "&DXF Export"}}};
  if (bMassive) {
    calc.items.insert(calc.items.begin() + 1, {{ID_REFINE_CALCULATE, "Uniformly refine && calculate"},
                                               {ID_SMOOTH, "S&mooth"},
                                               {ID_FINER, "&Finer\tCtrl+Alt+UP"},
                                               {ID_COARSER, "C&oarser\tCtrl+Alt+DOWN"},
                                               {ID_MESH_CONTROL, "&Mesh control"},
                                               {ID_ADVANCED_OPTIONS, "&Advanced Options"},
                                               {ID_SECTION_SYMMETRY, "Cross section S&ymmetry"}});
  }
  menu.insert(menu.begin() + 2, calc);
  // The modelling views' editing commands (the views answer them).
  CMenuPopupDef edit{"&Edit",
                     {{57643, "&Undo\tCtrl+Z"}, {57644, "&Redo\tCtrl+Y"}, {0, nullptr},
                      {57635, "Cu&t\tCtrl+X"}, {57634, "&Copy\tCtrl+C"}, {57637, "&Paste\tCtrl+V"},
                      {50010, "&Delete\tCtrl+Del"}, {50011, "&Move\tCtrl+M"}, {0, nullptr},
                      {32802, "Polyline"}, {50009, "P&ointer\tCtrl+Shift+P"}, {33097, "Repeat/Quit"},
                      {50012, "Enter &coordinates...\tCtrl+E"},
                      {0, nullptr}, {50006, "S&olid"}}};
  if (bMassive) edit.items.push_back({33003, "&Show element mesh"});
  menu.insert(menu.begin() + 1, edit);
  return menu;
}

}  // namespace

const std::vector<CMenuPopupDef>& MenuDef(UINT nMenuID) {
  static const std::vector<CMenuPopupDef> main = MainMenu();
  static const std::vector<CMenuPopupDef> massive = DocumentMenu(true);
  static const std::vector<CMenuPopupDef> thin = DocumentMenu(false);
  if (nMenuID == 108) return massive;
  if (nMenuID == 109) return thin;
  return main;
}

const std::vector<CToolBarDef>& ToolBarDefs() {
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
      {"Clip-plane tools", 27016, 27017, {}, 0xF000, false},
      {"Extrude-tools", 27018, 27046, {33052, 33064, 33063, 33057, 33058}, 0xF000, false},
  };
  return defs;
}

const std::vector<const char*>& ButtonGroupTitles() {
  static const std::vector<const char*> groups = {"Calculations",       "Geometric objects",
                                                  "Axis scaling-tools", "Object modification-tools",
                                                  "Clip-plane tools",   "Extrude-tools"};
  return groups;
}

const char* ButtonText(UINT nID) {
  static const std::map<UINT, const char*> texts = {
      {ID_CALCULATE, "Calculate"}, {ID_STOP_CALCULATE, "Stop calculate"}, {ID_FINER, "Finer"},
      {ID_COARSER, "Coarser"}, {32802, "Polyline"}, {32785, "New node"}, {32773, "Rectangle"},
      {32775, "Quadrilateral"}, {32777, "Triangle"}, {32813, "Polygon"}, {32772, "Circle"},
      {32969, "Standard Sections"}, {ID_BUTTON_MATERIAL, "Active material"}, {ID_BUTTON_WIDTH, "Active width"},
      {ID_COMBO_STRESS, "Stress component"}, {32806, "Jack up"}, {32807, "Jack down"}, {32970, "Normalize"},
      {33049, "Contour-plot"}, {32991, "Increase Axes"}, {32988, "Decrease Axes"}, {32985, "Normalize Axis"},
      {32975, "Increase X axis"}, {32977, "Decrease X axis"}, {32978, "Increase Y axis"},
      {32980, "Decrease Y axis"}, {32981, "Increase Z axis"}, {32982, "Decrease Z axis"}, {33013, "Union"},
      {33012, "Divide"}, {32920, "Fillet"}, {33019, "Taper"}, {33052, "Extrude"},
      {33064, "Decrease extrusion"}, {33063, "Increase extrusion"}, {33057, "Increase distance"},
      {33058, "Decrease distance"}};
  auto it = texts.find(nID);
  return it == texts.end() ? "" : it->second;
}

const std::vector<CComboDef>& ComboButtonMap() {
  static const std::vector<CComboDef> map = {
      {ID_COMBO_SELECT_FILTER, ID_COMBO_SELECT_FILTER, 3, 150, 40, 1000},
      {ID_BUTTON_MATERIAL, ID_COMBO_MATERIAL, 3, 150, 40, 8000},
      {ID_COMBO_STRESS, ID_COMBO_STRESS, 3, 180, 40, 8000},
      {ID_BUTTON_WIDTH, ID_COMBO_WIDTH, 2, 100, 40, 2000},
      {ID_COMBO_GRID, ID_COMBO_GRID, 2, 100, 40, 2000},
  };
  return map;
}

const CComboDef* FindComboDef(UINT buttonID) {
  for (const CComboDef& c : ComboButtonMap()) {
    if (c.buttonID == buttonID) return &c;
  }
  return nullptr;
}

const std::vector<const char*>& ThinWalledStressNames() {
  static const std::vector<const char*> names = {
      "Sigma_x due to N", "Sigma_x due to M_y", "Sigma_x due to M_z", "Sigma_x due to B",
      "Tau due to V_y",   "Tau due to V_z",     "Tau due to T_stv",   "Tau due to T_wrp",
      "Omega",            "Resulting Sigma_x",  "Resulting Tau",      "Effective stress"};
  return names;
}

const std::vector<const char*>& MassiveStressNames() {
  static const std::vector<const char*> names = {
      "Sigma_x due to N",  "Sigma_x due to M_y", "Sigma_x due to M_z", "Tau_xy due to V_y", "Tau_xz due to V_y",
      "Tau_xy due to V_z", "Tau_xz due to V_z",  "Tau_xy due to M_x",  "Tau_xz due to M_x", "Tau_r due to M_x",
      "Resulting Sigma_x", "Resulting Tau_xy",   "Resulting Tau_xz",   "Resulting Tau",     "Effective stress"};
  return names;
}
