#pragma once

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QStringList>

#include <memory>
#include <vector>

// Qt's model tester on each model given, for as long as the watch lives: every breach of the
// item-model contract (rows changed without their begin and end notices, data of rows that are
// gone, a wrong count after a change) is collected as the tester reports it.
class ModelContractWatch {
public:
    explicit ModelContractWatch(const std::vector<QAbstractItemModel*>& models) {
        breaches() = {};
        previous() = qInstallMessageHandler(&ModelContractWatch::collect);
        for (QAbstractItemModel* model : models) {
            testers_.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Warning));
        }
    }
    ~ModelContractWatch() {
        testers_.clear();
        qInstallMessageHandler(previous());
    }
    ModelContractWatch(const ModelContractWatch&) = delete;
    ModelContractWatch& operator=(const ModelContractWatch&) = delete;

    static QStringList& breaches() {
        static QStringList found;
        return found;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (context.category != nullptr && QLatin1String(context.category) == "qt.modeltest" &&
            type != QtDebugMsg) {
            breaches() << text;
        } else if (previous() != nullptr) {
            previous()(type, context, text);
        }
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers_;
};
