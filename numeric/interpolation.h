#pragma once
// Interpolation, derivatives, zero crossings and polar form in one include.
#include "numeric/derivat.h"
#include "numeric/interpol.h"
#include "numeric/polar.h"
#include "numeric/zerocros.h"
