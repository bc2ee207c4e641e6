#pragma once

#include "CableKind.h"
#include "CalculatorModel.h"

#include <QObject>

#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;

// The cable, its port and the calculator, as the Send and Receive dialogs ask for them, each
// remembered from one time to the next. The port (1 to 4) only means something for the serial
// cables; USB cables and the emulator are found without one. The model is the user's
// to say (asking the calculator leaves PedroM stuck) unless the cable names it: then the
// choice is made and fixed.
class CableChooser : public QObject {
    Q_OBJECT
public:
    // The settings keys: the cable kind's name, the port, the model's name.
    static constexpr const char* kCableSetting = "link/cable";
    static constexpr const char* kPortSetting = "link/port";
    static constexpr const char* kModelSetting = "link/model";

    // Adds the rows to form; the model row only with withModel. fallbackModel is shown when
    // none is remembered.
    CableChooser(QWidget* parent, QFormLayout* form, bool withModel,
                 CalculatorModel fallbackModel = CalculatorModel::Ti89);

    CableKind kind() const;
    // 0 (the usual one) unless the cable takes a port.
    int port() const;
    CalculatorModel model() const;

    // Stores the current choices for the next dialog.
    void remember() const;
    // While a transfer runs the choices are fixed.
    void setEnabled(bool enabled);

    static bool takesPort(CableKind kind);

    // What tells the calculator a cable names; CalculatorLink::modelOfCable unless a test
    // stands in.
    using CableProbe = std::function<std::optional<CalculatorModel>(CableKind)>;
    static void setCableProbe(CableProbe probe);

private:
    void updatePort();
    void updateModel();

    QComboBox* cable_;
    QComboBox* port_;
    QComboBox* model_ = nullptr;
    CalculatorModel fallbackModel_;
    bool modelFromCable_ = false;
};
