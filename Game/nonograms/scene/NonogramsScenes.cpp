#include "nonograms/scene/NonogramsScenes.h"

void RegisterNonogramsScenes(ORX::vesper::managers::CScenesManager&) {}
