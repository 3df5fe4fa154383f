#pragma once
// The tools a modelling view offers, as a table of tool codes and the makers of their tools:
// one table serves both the question whether a tool is offered and the making of it.
#include <cstddef>
#include <memory>

#include "views/tools/tool.h"

namespace tvlviews {

template <class View>
struct CToolMaker {
  UINT code;
  std::unique_ptr<CViewTool> (*make)(View& view);
};

// The maker of one tool class on the view.
template <class Tool, class View>
std::unique_ptr<CViewTool> MakeToolOn(View& view) {
  return std::make_unique<Tool>(view);
}

// The entry of the code in the table (null: the view offers no such tool).
template <class View, std::size_t N>
const CToolMaker<View>* FindToolMaker(const CToolMaker<View> (&table)[N], UINT code) {
  for (const CToolMaker<View>& entry : table)
    if (entry.code == code) return &entry;
  return nullptr;
}

}  // namespace tvlviews
