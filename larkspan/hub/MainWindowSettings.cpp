/*
 * Holds the "MainWindow" configuration section as Qt properties, which ConfigUtil reads and writes
 * through this object as a ConfigTarget: GetConfigName names the section and
 * GetConfigPropertyNames lists the properties to use. Load reads the section and then pulls the
 * window's corner back onto the desktop. The host address and port live in function-local statics,
 * so every instance shares them. Some setters write a single key to the store at once, and
 * SetFunctionKey saves the whole section.
 */
#include "larkspan/hub/MainWindowSettings.h"

#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/LeadingNumber.h"
#include "larkspan/foundation/Twips.h"
#include "platform/core/NumberedError.h"
#include "platform/core/Rounding.h"

#include <QMetaProperty>
#include <QWidget>
#include <cmath>
#include <limits>

namespace larkspan {

const QString MainWindowSettings::DefaultHostAddress = QStringLiteral("localhost");
const QString MainWindowSettings::DefaultHostPort = QStringLiteral("11752");

namespace {

// Kept for the process: a main window loaded later starts from the values the last one held.
QString& HostAddressValue()
{
    static QString value = MainWindowSettings::DefaultHostAddress;
    return value;
}

QString& HostPortValue()
{
    static QString value = MainWindowSettings::DefaultHostPort;
    return value;
}

bool IsPlace(QLatin1StringView name)
{
    return name == QLatin1StringView("Width") || name == QLatin1StringView("Height")
           || name == QLatin1StringView("Top") || name == QLatin1StringView("Left");
}

} // namespace

MainWindowSettings::MainWindowSettings(const QWidget& window)
    : window_(window), config_(std::make_unique<ConfigUtil>())
{
}

MainWindowSettings::~MainWindowSettings() = default;

void MainWindowSettings::Load()
{
    config_->Load(this);
    KeepOnScreen();
}

void MainWindowSettings::Save()
{
    config_->Save(this);
}

void MainWindowSettings::KeepOnScreen()
{
    int32_t width = 0;
    int32_t height = 0;
    GuiLogic::GetMaximizedSize(width, height);
    // Left_ is in twips, so it is compared against the maximised width in pixels times
    // Twips::PerPixel. The product is widened to 64 bits so it cannot overflow int32_t. A corner
    // past that edge, or a negative one, falls back to 0.
    if (Left_ < 0 || int64_t(Left_) > int64_t(width) * Twips::PerPixel)
        Left_ = 0;
    if (Top_ < 0 || int64_t(Top_) > int64_t(height) * Twips::PerPixel)
        Top_ = 0;
}

QString MainWindowSettings::GetConfigName()
{
    return QStringLiteral("MainWindow");
}

QStringList MainWindowSettings::GetConfigPropertyNames()
{
    const bool maximised = window_.windowState().testFlag(Qt::WindowMaximized);
    const QMetaObject& meta = staticMetaObject;
    QStringList names;
    // Starting at propertyOffset skips QObject's own properties such as objectName. Only the
    // properties this class declares are listed, in declaration order.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QLatin1StringView name(meta.property(i).name());
        // While the window is maximised, Width, Height, Top and Left are left out of the list. The
        // store then skips them, and the remembered normal place stays as it was.
        if (!(maximised && IsPlace(name)))
            names.append(name);
    }
    return names;
}

QString MainWindowSettings::HostAddress() const
{
    return HostAddressValue();
}

void MainWindowSettings::SetHostAddress(const QString& value)
{
    // An empty address falls back to DefaultHostAddress.
    HostAddressValue() = value.isEmpty() ? DefaultHostAddress : value;
}

QString MainWindowSettings::HostPort() const
{
    return HostPortValue();
}

void MainWindowSettings::SetHostPort(const QString& value)
{
    const double number = LeadingNumber::Read(value);
    // When the read number is 0, the port falls back to DefaultHostPort. Otherwise the number is
    // written back with up to 15 significant digits, so 8080.0 becomes "8080".
    HostPortValue() = number == 0 ? DefaultHostPort : QString::number(number, 'g', 15);
}

int32_t MainWindowSettings::ToLong(const QString& value)
{
    return platform::Rounding::ToInteger<int32_t>(LeadingNumber::Read(value));
}

void MainWindowSettings::SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize)
{
    TraceGuard trace("MainWindow", "SetFavNedanWindowSpreadFont");
    // Only the size is kept and saved, under its own key, at once; the name is ignored.
    Q_UNUSED(FontName);
    FavNedanWindowSpreadFontSize_ = FontSize;
    config_->SaveKeyProperty(FavNedanWindowSpreadFontSize_, QStringLiteral("FavNedanWindowSpreadFontSize"),
                             GetConfigName());
}

void MainWindowSettings::SetShowFavNedan(bool value)
{
    // An unchanged value writes nothing to the store.
    if (value == ShowFavNedan_)
        return;
    ShowFavNedan_ = value;
    QString text;
    ConfigUtil::ToText(value, text);
    config_->SaveKeyProperty(text, QStringLiteral("ShowFavNedan"), GetConfigName());
}

void MainWindowSettings::SetFunctionKey(int32_t KeyUri, int32_t KeyKai, int32_t KeyZen, int32_t KeyReLoad,
                                        int32_t KeyShnLoad)
{
    TraceGuard trace("MainWindow", "SetFunctionKey");
    itaKeyUri_ = KeyUri;
    itaKeyKai_ = KeyKai;
    itaKeyZen_ = KeyZen;
    reLoadKey_ = KeyReLoad;
    shnLoadKey_ = KeyShnLoad;
    // The flag is set when any one of the five key codes is below 124.
    useFunctionKey_ = KeyUri < 124 || KeyKai < 124 || KeyZen < 124 || KeyReLoad < 124 || KeyShnLoad < 124;
    // Saves the whole section, so the other properties' current values are written as well.
    config_->Save(this);
}

} // namespace larkspan
