/*
 * Registers a component that holds nothing but the reference to its dock.
 */
#include "naval/DockSpaceDetect.h"

#include "naval/DockControl.h"
#include "platform/Describe.h"

void DockSpaceDetect::Describe(TypeInfo<DockSpaceDetect>& t) { t.Field("RefDockControl", &DockSpaceDetect::RefDockControl); }

REGISTER_COMPONENT(DockSpaceDetect);
