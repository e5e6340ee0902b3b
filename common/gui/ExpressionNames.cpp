// ExpressionNames: the engine's names as Qt strings.
#include "common/gui/ExpressionNames.h"

#include "common/EngineNames.h"

const QStringList& ExpressionNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const std::string& name : EngineNames()) list << QString::fromStdString(name);
        return list;
    }();
    return names;
}
