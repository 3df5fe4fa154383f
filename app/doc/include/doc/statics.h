#pragma once
// The process-wide state of the document layer, gathered in one place.
//
// The state itself lives where callers use it by name:
//   CTarvelDoc::m_iCalcRunning         -1 while any document calculates, else 0
//   CTarvelDoc::m_fResultBackground    result views' background colour for report images
//   TvlSetDocHost / TvlGetDocHost      the program's shell services (not owned)
//   CMTvlDoc::s_pOptionsDoc            the massive document whose "Advanced Options" are open
// The operations below save, restore and reset them; tests reset them before each case.
#include "doc/export.h"

class CTvlDocHost;
class CMTvlDoc;

struct TVLDOC_API TvlDocStatics {
  int calcRunning = 0;
  float resultBackground[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  CTvlDocHost* host = nullptr;
  CMTvlDoc* optionsDoc = nullptr;
};

TVLDOC_API TvlDocStatics TvlDocSaveStatics();
TVLDOC_API void TvlDocRestoreStatics(const TvlDocStatics& saved);
// Start values (those of a default TvlDocStatics).
TVLDOC_API void TvlDocResetStatics();
