#pragma once
// "&Standard sections" (Shift+S) of both modelling views: a rolled section from the
// standard-section dialog built into the empty model of the active view's document.

struct CCommandContext;

// Refuses a model that holds anything; otherwise runs the dialog and, on OK, builds the section
// as one undo step, marks the document modified and fits the view to the model.
void OnStandardSections(CCommandContext& ctx);
