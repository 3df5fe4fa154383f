#pragma once
// What the thin-walled result view keeps and computes beside its drawing: the segment under
// the cursor and the list of picked segments (in pick order, each once), the stress points of
// "Finer" and "Coarser", and the numbered leaders that the pictures of the printed appendix
// put on the picked segments. Plain logic: no OpenGL, no widget.
#include <vector>

#include "mfc/mfc.h"

class CCrSectComp;
class CTarvelDoc;
class CThWSeg;
class CTvlThinWalled;

// Style-word bits of the thin-walled result view beside the result views' own (views/resview.h:
// 0x02 filled diagrams, 0x10 outlined diagrams, 0x80 diagrams in the section plane): 0x04 asks
// the compound's result drawing for the centre lines and the principal axes.
constexpr unsigned kThWModeCentreLines = 0x04;
// The word of a new view: filled and outlined diagrams, transparent.
constexpr unsigned kThWModeInitial = 0x32;

// The hovered segment and the pick list. The list object exists only while it holds a segment
// (GetPickList is null otherwise); it owns no segment. Each entry keeps its segment's
// identifier too, so that Revalidate can drop segments that left the document (deleted by an
// edit) without reading them.
class CThWSegmentPicks {
 public:
  CThWSegmentPicks() = default;
  ~CThWSegmentPicks();
  CThWSegmentPicks(const CThWSegmentPicks&) = delete;
  CThWSegmentPicks& operator=(const CThWSegmentPicks&) = delete;

  // The picked segments in pick order, or null when none is picked.
  CObList* GetPickList() const { return m_pPickList; }
  int Count() const { return m_pPickList ? (int)m_pPickList->GetCount() : 0; }
  CThWSeg* Hovered() const { return m_pHoverSeg; }

  // A segment came under the cursor: true when it differs from the hovered one (the view
  // repaints). Null leaves the hovered segment as it is.
  bool Hover(CThWSeg* pSeg);
  // Left click: the hovered segment joins the end of the list unless it is in it already.
  // True when the list grew.
  bool PickHovered();
  // Right click in pointer mode: the newest pick leaves the list (the list goes when it is
  // empty) and no segment is hovered any more. True when a pick was removed.
  bool RemoveLastPick();
  // Right double click, or every object leaving the selection: no picks, nothing hovered.
  void Clear();
  // An object left the selection (null: all of them): it is no longer hovered or picked.
  void RemoveSelected(CObject* pObject);
  // Drops the hovered segment and every pick whose identifier no longer names that segment in
  // the document.
  void Revalidate(CTarvelDoc& doc);

 private:
  void DeleteListWhenEmpty();
  CObList* m_pPickList = nullptr;  // owned list, not owning its segments
  std::vector<ULONG> m_ids;        // the identifiers of the list's segments, in list order
  CThWSeg* m_pHoverSeg = nullptr;
  ULONG m_hoverId = 0;
};

// The segment of a picked identifier in a thin-walled document: the identifier must be a
// segment's (above 100000000, at most 4000000000; sections count from 4000000001) and name an
// object of the document that is a segment; null otherwise.
CThWSeg* ThWSegmentOfId(CTarvelDoc& doc, ULONG id);

// The size of a stress kind in the section, against which a value is rounding noise that reads
// 0 (TvlZeroBelowScale): the larger of |largest| and |smallest| value of the kind under the
// compound's forces; 0 when the compound holds no results.
double ThWKindScale(CTvlThinWalled& comp, int kind);

// "Finer" and "Coarser": the number of stress points of the compound's first segment one up or
// one down (Coarser not below 3), every other segment at the same spacing, and the stresses
// recomputed at the new points. False, changing nothing, without a first segment, for Coarser
// at 3 points, or when the compound holds no results to recompute.
bool StepStressPoints(CTvlThinWalled& comp, bool bFiner);
// Whether the command can run: the document is calculated (its state is 1 or 2) and its
// compound still holds results; for Coarser the first segment must have more than 3 points.
bool CanStepStressPoints(const CTarvelDoc& doc, bool bFiner);

// A numbered leader of an appendix picture: a line from anchor to end (mm, the third
// coordinate the diagram height), the number written at its end.
struct CThWLeader {
  unsigned number = 0;
  double anchor[3] = {0.0, 0.0, 0.0};
  double end[3] = {0.0, 0.0, 0.0};
};

// The leaders for the picked segments in list order, numbered 1, 2, ... by their place in the
// list, each on the segment's first sub-segment and its stresses of the stress kind for
// the compound's forces: at the middle for a linear distribution (the height the mean of the
// two end values), else at the interior point of the stresses (its value the height); the line
// runs across the wall by half its thickness without diagrams (neither 0x02 nor 0x10 in mode),
// across by the height with flat diagrams (0x80), else up to the height. A segment without
// sub-segments or stresses keeps its number and gets no leader.
std::vector<CThWLeader> AppendixLeaders(CObList* pPicks, CCrSectComp& comp, int kind, UINT mode, double stressScale);
