#pragma once
// The game's own answers about models, by its natives: the oracle the plugin plans with.
#include "catalogue_plan.h"

// GET_HASH_KEY for a name; a model the game accepts is valid, in its image and a ped
// (IS_MODEL_VALID and IS_MODEL_IN_CDIMAGE hold for vehicles and props too), asked in that order.
const ModelOracle& GameModels();
