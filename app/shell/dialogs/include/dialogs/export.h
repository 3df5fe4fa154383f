#pragma once
#if defined(__GNUC__)
#define TVLDLG_API __attribute__((visibility("default")))
#else
#define TVLDLG_API
#endif
