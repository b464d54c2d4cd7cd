#include "foundation/shutdown_context.h"

QString tShutdownContext::Text() const
{
    QString lText = Prefix;
    for (const QString& lPart : {Enclosing, Step}) {
        if (lPart.isEmpty())
            continue;
        if (!lText.isEmpty())
            lText += QLatin1String(": ");
        lText += lPart;
    }
    return lText;
}

tShutdownContext& ShutdownContext()
{
    static tShutdownContext gContext;
    return gContext;
}

void SetShutdownStep(const QString& aEnclosing, const QString& aStep)
{
    ShutdownContext().Enclosing = aEnclosing;
    ShutdownContext().Step = aStep;
}
