// The log line of the views and their tools.
#include "views/tools/toolhost.h"

#include "appshell/logwnd.h"

void IToolHost::WriteToLog(const CString& line) {
  CStringArray lines;
  lines.Add(line);
  APSGetLogWindow()->WriteLogEntry(&lines);
}
