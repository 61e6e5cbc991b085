#pragma once
// The catalogue's start-up: its plan carried out, with the files read and written between the
// plan's steps.
#include "catalogue_plan.h"

// Builds SkinCatalogue anew and posts the count; the plan it carried out comes back.
CataloguePlan BuildSkinCatalogue();
