#pragma once
// Command identifiers of the document menus.
#include "mfc/types.h"

constexpr UINT ID_ADD_IMAGE = 32771;          // "Add an image to the document\nAdd image"
constexpr UINT ID_ADD_COMMENT = 33069;        // "Add commen&t"
constexpr UINT ID_FILE_SAVE = 57603;          // "&Save\tCtrl+S"
constexpr UINT ID_CALCULATE = 50068;          // "&Calculate\tC"
constexpr UINT ID_DXF_EXPORT = 32929;         // "&DXF Export"
constexpr UINT ID_SECTION_SYMMETRY = 32774;   // "Cross section S&ymmetry"
constexpr UINT ID_ADVANCED_OPTIONS = 32967;   // "&Advanced Options"
constexpr UINT ID_EXPORT_PARAMETERS = 32778;  // "&Export parameters"
constexpr UINT ID_SMOOTH = 50069;             // "S&mooth"
constexpr UINT ID_STOP_CALCULATE = 50072;     // "S&top calculate\tS"
constexpr UINT ID_COARSER = 50071;            // "C&oarser\tCtrl+Alt+DOWN"
constexpr UINT ID_FINER = 50070;              // "&Finer\tCtrl+Alt+UP"
constexpr UINT ID_REFINE_CALCULATE = 32795;   // "Uniformly refine && calculate"
