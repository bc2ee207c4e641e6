/*
 * Builds the cable and port rows of a form, and the calculator row when asked, each preselected
 * from the user's settings, and writes the choices back in remember. A change of cable runs
 * updatePort, which enables the port box for serial cables only, and updateModel, which asks the
 * cable probe whether the cable names a calculator. If it does, the model box is set to that
 * calculator and locked, and remember leaves the stored model alone. The probe is one static
 * function shared by every chooser. kind, port and model read the boxes' item data, the
 * untranslated names, back.
 */
#include "CableChooser.h"

#include "CalculatorLink.h"
#include "QtStrings.h"
#include "UserSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSettings>

#include <algorithm>

namespace {

// The model box lists the models in this order.
constexpr CalculatorModel kModels[] = {CalculatorModel::Ti89, CalculatorModel::Ti92Plus,
                                       CalculatorModel::V200};

// Created on first use and shared by every CableChooser; setCableProbe replaces it for all of
// them.
CableChooser::CableProbe& cableProbe() {
    static CableChooser::CableProbe probe = &CalculatorLink::modelOfCable;
    return probe;
}

QString modelLabel(CalculatorModel model) {
    switch (model) {
    case CalculatorModel::Ti89:
        return CableChooser::tr("TI-89 or TI-89 Titanium");
    case CalculatorModel::Ti92Plus:
        return CableChooser::tr("TI-92 Plus");
    case CalculatorModel::V200:
        return CableChooser::tr("Voyage 200");
    }
    // A value outside the listed ones gets an empty label.
    return {};
}

// The cable kinds' labels in the user's language; the link's own errors keep the English ones.
QString cableLabel(CableKind kind) {
    switch (kind) {
    case CableKind::Usb:
        return CableChooser::tr("First USB cable found");
    case CableKind::SilverLink:
        return CableChooser::tr("SilverLink (USB)");
    case CableKind::DirectLink:
        return CableChooser::tr("DirectLink (USB)");
    case CableKind::GrayLink:
        return CableChooser::tr("GrayLink (serial)");
    case CableKind::BlackLink:
        return CableChooser::tr("BlackLink (serial)");
    case CableKind::TiEmu:
        return CableChooser::tr("TiEmu (emulator)");
    }
    // Kinds not listed above show the link's own English label.
    return toQString(cableKindLabel(kind));
}

} // namespace

CableChooser::CableChooser(QWidget* parent, QFormLayout* form, bool withModel,
                           CalculatorModel fallbackModel)
    : QObject(parent), cable_(new QComboBox(parent)), port_(new QComboBox(parent)),
      fallbackModel_(fallbackModel) {
    cable_->setObjectName(QStringLiteral("cable"));
    cable_->setAccessibleName(tr("Cable"));
    port_->setObjectName(QStringLiteral("port"));
    port_->setAccessibleName(tr("Port"));

    // Used when the settings cannot be opened: no cable name, port 1, no model name.
    QString rememberedCable;
    int rememberedPort = 1;
    QString rememberedModel;
    if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
        rememberedCable = settings->value(kCableSetting).toString();
        rememberedPort = settings->value(kPortSetting, 1).toInt();
        rememberedModel = settings->value(kModelSetting).toString();
    }
    // Each item carries the kind's name as its data. When no name matches the remembered one, the
    // first item added stays current.
    for (CableKind kind : allCableKinds()) {
        cable_->addItem(cableLabel(kind), toQString(cableKindName(kind)));
        if (toQString(cableKindName(kind)) == rememberedCable) {
            cable_->setCurrentIndex(cable_->count() - 1);
        }
    }
    for (int port = 1; port <= 4; ++port) {
        port_->addItem(QString::number(port), port);
    }
    // A stored 7 becomes 4 (index 3). A stored 0, a negative number or a value that is not a
    // number becomes 1 (index 0).
    port_->setCurrentIndex(std::clamp(rememberedPort, 1, 4) - 1);
    form->addRow(tr("&Cable:"), cable_);
    form->addRow(tr("&Port:"), port_);
    if (withModel) {
        model_ = new QComboBox(parent);
        model_->setObjectName(QStringLiteral("model"));
        model_->setAccessibleName(tr("Calculator"));
        const auto remembered = calculatorModelFromName(toStdString(rememberedModel));
        for (CalculatorModel model : kModels) {
            model_->addItem(modelLabel(model), toQString(calculatorModelName(model)));
            // A missing or unreadable name selects fallbackModel.
            if (model == remembered.value_or(fallbackModel)) {
                model_->setCurrentIndex(model_->count() - 1);
            }
        }
        form->addRow(tr("Calculato&r:"), model_);
    }
    // The indexes above were set before these connections, so both updates are run once by hand to
    // match the first choice.
    connect(cable_, &QComboBox::currentIndexChanged, this, &CableChooser::updatePort);
    connect(cable_, &QComboBox::currentIndexChanged, this, &CableChooser::updateModel);
    updatePort();
    updateModel();
}

void CableChooser::setCableProbe(CableProbe probe) {
    // An empty probe puts back the default one.
    cableProbe() = probe ? std::move(probe) : CableProbe(&CalculatorLink::modelOfCable);
}

void CableChooser::updateModel() {
    if (model_ == nullptr) {
        return;
    }
    const std::optional<CalculatorModel> named = cableProbe()(kind());
    modelFromCable_ = named.has_value();
    if (named) {
        model_->setCurrentIndex(model_->findData(toQString(calculatorModelName(*named))));
    }
    // Stays disabled while the cable names the model, even after the chooser as a whole is
    // enabled.
    model_->setEnabled(cable_->isEnabled() && !modelFromCable_);
    model_->setToolTip(modelFromCable_ ? tr("The cable tells which calculator it reaches.")
                                       : QString());
}

bool CableChooser::takesPort(CableKind kind) {
    return kind == CableKind::GrayLink || kind == CableKind::BlackLink;
}

CableKind CableChooser::kind() const {
    // A cable name that is not known reads as USB.
    return cableKindFromName(toStdString(cable_->currentData().toString()))
        .value_or(CableKind::Usb);
}

int CableChooser::port() const {
    // Cables without a port give 0, whatever number the port box shows.
    return takesPort(kind()) ? port_->currentData().toInt() : 0;
}

CalculatorModel CableChooser::model() const {
    if (model_ == nullptr) {
        return fallbackModel_;
    }
    return calculatorModelFromName(toStdString(model_->currentData().toString()))
        .value_or(fallbackModel_);
}

void CableChooser::remember() const {
    if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
        settings->setValue(kCableSetting, cable_->currentData().toString());
        // The port is stored even for cables that take none. Reading it back clamps it to 1 to 4.
        settings->setValue(kPortSetting, port_->currentData().toInt());
        // What a cable named is no choice of the user's.
        if (model_ != nullptr && !modelFromCable_) {
            settings->setValue(kModelSetting, model_->currentData().toString());
        }
    }
}

void CableChooser::setEnabled(bool enabled) {
    cable_->setEnabled(enabled);
    if (model_ != nullptr) {
        model_->setEnabled(enabled && !modelFromCable_);
    }
    // The port only opens for serial cables, here and in updatePort.
    port_->setEnabled(enabled && takesPort(kind()));
}

void CableChooser::updatePort() {
    port_->setEnabled(cable_->isEnabled() && takesPort(kind()));
}
