#include "shell/LevelLaunch.h"

LevelRequest& PendingLevel() {
    static LevelRequest request;
    return request;
}
