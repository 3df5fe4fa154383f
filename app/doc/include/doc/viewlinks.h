#pragma once
// What the documents call of their views, beside the framework's view bases: the thin-walled
// modelling view (selection of edges) and the result views (stress scale, what they show). The view classes
// of the program implement these next to their CView base; a document finds them among its
// views with dynamic_cast.
#include "doc/export.h"
#include "mfc/mfc.h"
#include "profilelib/resultscales.h"

class CEdgeInterfHandler;

// A thin-walled modelling view.
class TVLDOC_API IThModelView {
 public:
  virtual ~IThModelView() = default;
  // The view takes over pEdges (owned from then on) as its selection of edges and ends any
  // running edit mode.
  virtual void SelectEdges(CObList* pEdges) = 0;
  // Marks the display list for rebuilding.
  virtual void InvalidateList() = 0;
  // The view's interface handler (owned by the view).
  virtual CEdgeInterfHandler* GetInterfHandler() = 0;
};

// A result view.
class TVLDOC_API IResultView {
 public:
  virtual ~IResultView() = default;
  // Scales the stresses so that the largest plots as a third of the smaller model dimension.
  virtual void NormalizeStressScale() = 0;
  // The stress kind and the scales the view shows.
  virtual int ShownStressKind() const = 0;
  virtual CResultScales ShownScales() const = 0;
};
