#pragma once
// Everything of the geometry-graph layer: nodes, edges, graphs, node lists, axes, the edge
// order kept across a load and the process-wide statics.
#include "netgeom/axis.h"
#include "netgeom/deferredlinks.h"
#include "netgeom/edge.h"
#include "netgeom/edgeorder.h"
#include "netgeom/graph.h"
#include "netgeom/nodelist.h"
#include "netgeom/snode.h"
#include "netgeom/statics.h"
