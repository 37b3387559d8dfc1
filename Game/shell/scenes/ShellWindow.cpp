#include "shell/scenes/ShellWindow.h"

void CShellWindow::OnCreate() {
    DestroyChildren();
    CWindowWidget::OnCreate();
    SetPersistent(true);
    LoadFromFile(m_layout);
    Build();
}

void CShellWindow::OnHidden() {
    if (CBaseWidget* parent = GetParent())
        parent->RemoveChild(this);
}
