/*
 * Records which of a dialog's handlers ran and in what order, for a test to compare with the
 * events it caused. Command, OK, cancel and close are logged before the base handler runs, so an
 * entry stands ahead of those that handler sets off. Timer, click, size and paint end here and do
 * not reach the base.
 */
#pragma once

#include "platform/CDialog.h"

#include <QPainter>
#include <QStringList>
#include <functional>

// A dialog that logs what reaches its handlers and runs a test's code at OnInitDialog.
class CProbeDialog : public CDialog {
public:
    using CDialog::CDialog;
    using CDialog::RepaintClient;
    using CDialog::SetTimer;

    std::function<void()> m_init;
    std::function<void(int)> m_onTimer;
    QStringList m_log;
    int m_initCount = 0;
    int m_paints = 0;

protected:
    bool OnInitDialog() override {
        ++m_initCount;
        // The base runs first, so m_init works on a dialog that has been through it, and the
        // base's answer is returned whatever m_init does.
        const bool focus = CDialog::OnInitDialog();
        if (m_init) {
            m_init();
        }
        return focus;
    }
    void OnCommand(int id) override {
        m_log << QStringLiteral("command %1").arg(id);
        CDialog::OnCommand(id);
    }
    void OnOK() override {
        m_log << QStringLiteral("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        m_log << QStringLiteral("cancel");
        CDialog::OnCancel();
    }
    void OnClose() override {
        m_log << QStringLiteral("close");
        CDialog::OnClose();
    }
    void OnTimer(int timerId) override {
        m_log << QStringLiteral("timer %1").arg(timerId);
        if (m_onTimer) {
            m_onTimer(timerId);
        }
    }
    void OnLButtonDown(int x, int y) override {
        m_log << QStringLiteral("click %1,%2").arg(x).arg(y);
    }
    void OnSize(int sizeType, int width, int height) override {
        m_log << QStringLiteral("size %1 %2x%3").arg(sizeType).arg(width).arg(height);
    }
    // Counted and not logged, so that the number of repaints cannot upset a comparison of m_log.
    void OnPaint(QPainter&) override { ++m_paints; }
};
