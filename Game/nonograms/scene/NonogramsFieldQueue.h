#pragma once

#include "ui/BaseWidget.h"
#include "ui/actions/ActionQueue.h"

// An action queue that runs while `owner` lives: the field's animations stop with the field.
inline ORX::vesper::helpers::CActionQueue* NewFieldQueue(ORX::vesper::ui::CBaseWidget& owner) {
    ORX::vesper::helpers::CActionQueue* queue = ORX::vesper::helpers::CActionQueue::Create();
    owner.AddChild(queue);
    return queue;
}
