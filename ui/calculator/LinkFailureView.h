#pragma once

#include "CalculatorModel.h"
#include "Result.h"
#include "TargetModel.h"

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

// What the Send and Receive dialogs say of a failed transfer: one plain sentence for the kind
// of failure, and under "Details" (folded) the library's own words, errno and all.
class LinkFailureView : public QWidget {
    Q_OBJECT

public:
    explicit LinkFailureView(QWidget* parent = nullptr);

    // What the dialog knows of the transfer beyond its failure.
    struct Context {
        QString variable; // folder\name, when one was asked for
        CalculatorModel chosen = CalculatorModel::Ti89;
        std::optional<TargetModel> answering; // the calculator's own family, once known
    };
    // The sentence for a failure, to follow "Not sent: " and the like; lower case first.
    static QString sentence(const Status& failed, const Context& context);

    // Shows details under the folded "Details" button; empty hides both.
    void setDetails(const QString& details);
    QString details() const;

private:
    QToolButton* toggle_;
    QLabel* details_;
};
