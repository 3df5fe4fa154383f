#pragma once
// The dialogs' data exchange: numbers shown in edit fields and read back from them, with the
// framework's messages for a text that is not a number or lies outside its range. Numbers are
// read and written in the "C" locale; a text that holds anything but one number (blanks
// around it aside) is not a number.
#include "dialogs/export.h"
#include "mfc/mfc.h"

// The framework's data-exchange messages.
extern TVLDLG_API const char* const kDdxNotNumber;   // "Please enter a number."
extern TVLDLG_API const char* const kDdxNotInteger;  // "Please enter an integer."

// Shows a double as the shortest text that reads back as the same double ("%.*g" with 1 to
// 17 digits); a zero without sign.
TVLDLG_API CString DdxFormatDouble(double value);
// Shows a value in a display unit (shown = stored value x factor) as the shortest text that the
// dialog's reading (text / factor) turns into the same stored value: 7.85e-6 kg/mm^3 x 1e9
// shows "7850", not the product's noise "7849.999999999999".
TVLDLG_API CString DdxFormatDisplay(double shown, double factor);
TVLDLG_API CString DdxFormatInt(long long value);
// A value as every dialog field and tree value shows it: at most ten significant digits with
// the trailing zeros dropped (1.25, 3.297228471, 80769.23077), in fixed notation from 1e-5 to
// below 1e15 and with an exponent only outside; a value whose size is below 1e-12 of `scale`
// (the size of its quantity, e.g. sqrt(I_y' I_z') for I_y'z') shows as 0; a zero has no sign.
TVLDLG_API CString DdxFieldText(double value, double scale = 0.0);

// Reads a finite double; false for anything else.
TVLDLG_API bool DdxParseDouble(const CString& text, double& value);
// Reads a whole number in [lo, hi]; false for anything else.
TVLDLG_API bool DdxParseInteger(const CString& text, long long& value);

// Reads a double and checks its range; false with the framework's message in *pError.
TVLDLG_API bool DdxReadDouble(const CString& text, double& value, CString* pError);
TVLDLG_API bool DdxReadDoubleRange(const CString& text, double lo, double hi, double& value, CString* pError);
TVLDLG_API bool DdxReadIntRange(const CString& text, long long lo, long long hi, long long& value, CString* pError);
// "Please enter a number between lo and hi." / "Please enter an integer between lo and hi."
TVLDLG_API CString DdxRangeMessage(double lo, double hi);
TVLDLG_API CString DdxIntRangeMessage(long long lo, long long hi);
// "Enter no more than n characters."
TVLDLG_API CString DdxMaxCharsMessage(int n);
