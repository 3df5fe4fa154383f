#pragma once
// Everything of the material layer.
#include "elastlib/material.h"
