/*
 * Tests AutomationRegistration, which writes a D-Bus interface description and a locator file for
 * an entry, rewrites them when registered again, deletes them on unregistration and reports a
 * folder it cannot create. Before each test the fixture points the data directory at a fresh
 * temporary directory and builds the entry from two tables. The description text joins the
 * object's XML for the method table with an interface element that lists the event table's
 * methods.
 */
#include "platform/automation/AutomationObject.h"
#include "platform/automation/AutomationRegistration.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using platform::AutomationInterface;
using platform::AutomationMember;
using platform::AutomationRegistration;

namespace {

class AutomationRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both files land under this directory, so the tests touch only their own temporary tree;
        // TearDown clears the setting again afterwards.
        AutomationRegistration::SetDataDirectory(dir.path());
        // Only Load is bound, so Later never appears in the description and the object's XML
        // carries only Load among the table's members.
        methods.Bind(u"Load", [](QVariantList&) { return QVariant(); });
        platform::AutomationObject object(methods);
        // Positional fields: the seventh value becomes the locator's Program line, the event
        // table's name and "/Events" become its Interface-related and EventObjectPath lines, and
        // the last value is the whole description.
        entry = {"lib", "Facade", methods.Name(), "/Facade", events.Name(), "/Events", "/opt/client/bin/client",
                 object.InterfaceXml() + QStringLiteral("  <interface name=\"%1\">\n").arg(events.Name())
                     + events.MethodsXml(false) + QStringLiteral("  </interface>\n")};
    }
    void TearDown() override { AutomationRegistration::SetDataDirectory({}); }

    static QString Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    AutomationInterface methods{"lib._Facade", "lib", {AutomationMember::Parse(1, u"Load", u"Code"),
                                                       AutomationMember::Parse(2, u"Later", u"")}};
    AutomationInterface events{"lib.__Facade", "lib", {AutomationMember::Parse(1, u"Alive", u"IsAlive:b&")}};
    AutomationRegistration::Entry entry;
};

TEST_F(AutomationRegistrationTest, RegisterWritesDescriptionAndLocatorAndUnregisterRemovesThem)
{
    QString error;
    ASSERT_TRUE(AutomationRegistration::Register(entry, error)) << error.toStdString();
    EXPECT_EQ(AutomationRegistration::DescriptionPath(entry), dir.path() + "/dbus-1/interfaces/lib._Facade.xml");
    EXPECT_EQ(AutomationRegistration::LocatorPath(entry), dir.path() + "/lib/Facade.locator");

    QXmlStreamReader xml(Read(AutomationRegistration::DescriptionPath(entry)));
    QStringList methodsSeen;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"method")
            methodsSeen << xml.attributes().value(QStringLiteral("name")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Order follows the description text: Load from the method table, Invoke added by the object
    // itself, then Alive, which MethodsXml(false) lists although it is not bound.
    EXPECT_EQ(methodsSeen, QStringList({"Load", "Invoke", "Alive"}));

    const QString locator = Read(AutomationRegistration::LocatorPath(entry));
    EXPECT_TRUE(locator.contains("Program=/opt/client/bin/client\n"));
    EXPECT_TRUE(locator.contains("Interface=lib._Facade\n"));
    EXPECT_TRUE(locator.contains("EventObjectPath=/Events\n"));

    // Registering the same entry again must overwrite the locator, not keep the first Program
    // line.
    entry.Program = "/usr/bin/client";
    ASSERT_TRUE(AutomationRegistration::Register(entry, error));
    EXPECT_TRUE(Read(AutomationRegistration::LocatorPath(entry)).contains("Program=/usr/bin/client\n"));

    ASSERT_TRUE(AutomationRegistration::Unregister(entry, error));
    EXPECT_FALSE(QFile::exists(AutomationRegistration::DescriptionPath(entry)));
    EXPECT_FALSE(QFile::exists(AutomationRegistration::LocatorPath(entry)));
    // A second Unregister finds both files gone and must still succeed.
    EXPECT_TRUE(AutomationRegistration::Unregister(entry, error)) << "nothing left to remove is no error";
}

TEST_F(AutomationRegistrationTest, UnwritableDirectoryIsReported)
{
    // A plain file named "lib" occupies the path where Register needs to create the locator's
    // folder, so creation must fail and the error must name that path.
    QFile blocker(dir.filePath("lib"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));   // a file where the locator's folder should go
    blocker.close();
    QString error;
    EXPECT_FALSE(AutomationRegistration::Register(entry, error));
    EXPECT_TRUE(error.contains("lib")) << error.toStdString();
}

} // namespace
