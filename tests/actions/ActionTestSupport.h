#pragma once

#include "core/SineTable.h"
#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A binary fraction, so sums of frames land exactly on durations such as 0.25 s.
constexpr float kDt = 0.0625f;

// Widgets and queues made through the factory, destroyed and collected at the end.
class ActionTest : public testing::Test {
protected:
    void SetUp() override { ORX::FillSineTable(); }
    void TearDown() override {
        auto& collector = ORX::vesper::ui::CWidgetCollector::Instance();
        for (ORX::vesper::ui::CBaseWidget* widget : m_made)
            if (collector.IsLive(widget))
                widget->Destroy();
        collector.Collect();
    }

    ORX::vesper::ui::CBaseWidget* MakeWidget() {
        return Keep(ORX::vesper::ui::CreateWidgetOf<ORX::vesper::ui::CBaseWidget>());
    }
    ORX::vesper::helpers::CActionQueue* MakeQueue() { return Keep(ORX::vesper::helpers::CActionQueue::Create()); }

    static void Frames(ORX::vesper::helpers::CActionQueue* queue, int count, float dt = kDt) {
        for (int i = 0; i < count; ++i)
            queue->Update(dt);
    }

    // Queue is ended: disabled and no longer updated.
    static bool Ended(ORX::vesper::helpers::CActionQueue* queue) {
        return queue->IsDisabled() && !queue->IsUpdatable();
    }

private:
    template <typename T>
    T* Keep(T* widget) {
        m_made.push_back(widget);
        return widget;
    }
    std::vector<ORX::vesper::ui::CBaseWidget*> m_made;
};
