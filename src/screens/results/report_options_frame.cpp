#include "screens/results/report_options_frame.h"

#include "controls/inputs/switch.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/os_info.h"
#include "screens/strings.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr tAlphaColor cPanelFill = 0xFF3A3A3A;

QLabel* Label(QWidget* aParent, int aPixelSize, const QString& aColor, Qt::Alignment aAlignment = Qt::AlignLeft)
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setTextFormat(Qt::PlainText);
    lLabel->setAlignment(aAlignment | Qt::AlignVCenter);
    lLabel->setStyleSheet(QString("color: %1; font-size: %2px; background: transparent;").arg(aColor).arg(aPixelSize));
    return lLabel;
}

/// The dark panel with its lower corners rounded, as it hangs from the bar above it.
class tPanelGround final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*aEvent*/) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        lPainter.setPen(Qt::NoPen);
        lPainter.setBrush(QColor::fromRgba(cPanelFill));
        const QRectF lRect = rect();
        lPainter.drawRoundedRect(lRect.adjusted(0, 0, 0, 0), 4, 4);
        lPainter.drawRect(lRect.adjusted(0, 0, 0, -4));
    }
};

}  // namespace

tResultReportFrame::tResultReportFrame(QWidget* aParent)
    : QWidget(aParent), fReportGenerator(std::make_unique<tReportGenerator>())
{
    setObjectName("Rectangle_Main");
    setFixedSize(cPanelSize);
    auto* lGround = new tPanelGround(this);
    lGround->setGeometry(rect());
    auto* lLayout = new QVBoxLayout(lGround);
    lLayout->setContentsMargins(14, 10, 14, 12);
    lLayout->setSpacing(6);
    fLabelTitle = Label(lGround, 20, "white", Qt::AlignHCenter);
    fLabelCurrentSelection = Label(lGround, 13, "#A0A0A0", Qt::AlignHCenter);
    fLabelCurrentSelection->setWordWrap(true);
    lLayout->addWidget(fLabelTitle);
    lLayout->addWidget(fLabelCurrentSelection);

    auto* lGrid = new QGridLayout;
    lGrid->setHorizontalSpacing(12);
    lGrid->setVerticalSpacing(10);
    fLabelIncludeAllResults = Label(lGround, 13, "white");
    fSwitchIncludeAllResults = new tCtrlSwitch(lGround);
    tSwitchColors lColors;
    lColors.Checked = {0xFF6200C4, 0xFF6200C4, 0xFF444444, 0xFF7200E4};
    fSwitchIncludeAllResults->SetColors(lColors);
    fSwitchIncludeAllResults->SetPreferredSize({44, 22});
    fLabelFormat = Label(lGround, 13, "white");
    fRadioHtmlExport = new QRadioButton(lGround);
    fRadioCsvExport = new QRadioButton(lGround);
    for (QRadioButton* lRadio : {fRadioHtmlExport, fRadioCsvExport})
        lRadio->setStyleSheet("color: white; font-size: 13px;");
    auto* lFormats = new QButtonGroup(this);
    lFormats->addButton(fRadioHtmlExport);
    lFormats->addButton(fRadioCsvExport);
    fRadioHtmlExport->setChecked(true);
    lGrid->addWidget(fLabelIncludeAllResults, 0, 0, 1, 2);
    lGrid->addWidget(fSwitchIncludeAllResults, 0, 2, Qt::AlignRight);
    lGrid->addWidget(fLabelFormat, 1, 0);
    lGrid->addWidget(fRadioHtmlExport, 1, 1);
    lGrid->addWidget(fRadioCsvExport, 1, 2);
    lGrid->setColumnStretch(0, 1);
    lLayout->addLayout(lGrid);

    fLabelDestination = Label(lGround, 11, "#A8A8A8", Qt::AlignRight);
    fLabelDestination->setWordWrap(true);
    fLabelDestination->hide();
    lLayout->addWidget(fLabelDestination);
    lLayout->addStretch(1);
    fButtonGenerate = new QPushButton(lGround);
    fButtonGenerate->setObjectName("Button_Generate");
    lLayout->addWidget(fButtonGenerate, 0, Qt::AlignRight);

    connect(fRadioCsvExport, &QRadioButton::toggled, this,
            [this] { fLabelDestination->setVisible(fRadioCsvExport->isChecked()); });
    connect(fButtonGenerate, &QPushButton::clicked, this, [this] { Generate(); });
    fLanguageSubscription = tProgStr::AddNotifyMeOnLoad([this] { LanguageLoaded(); }, "tResultReportFrame.Create");
    LanguageLoaded();
}

tResultReportFrame::~tResultReportFrame() = default;

void tResultReportFrame::LanguageLoaded()
{
    fLabelTitle->setText(ProgStr(str::ResultsReport));
    fLabelCurrentSelection->setText(ProgStr(str::ReportCurrentSelection));
    fLabelIncludeAllResults->setText(ProgStr(str::IncludeAllResults));
    fLabelFormat->setText(ProgStr(str::ReportFormat));
    fRadioHtmlExport->setText(ProgStr(str::HtmlPage));
    fRadioCsvExport->setText(ProgStr(str::CsvFiles));
    fButtonGenerate->setText(ProgStr(str::GenerateReport));
    ShowDestination();
}

void tResultReportFrame::ShowDestination()
{
    // Without a desktop the files go to the home folder, and the line says so
    const QString lSeparator = QDir::separator();
    const bool lHasDesktop = OSGetDesktopPath() != IncludeTrailingDelimiter(QDir::homePath());
    fLabelDestination->setText(ProgStr(str::SaveTo) + tProgStr::GetColon(1)
                               + (lHasDesktop ? ProgStr(str::DesktopFolder) : QString('~')) + lSeparator
                               + "KelvoraneCSV" + lSeparator);
}

void tResultReportFrame::CreateShow(QWidget* aParent, const tResultReportData& aReportData)
{
    setParent(aParent);
    PrepareToShow(aReportData);
    show();
    raise();
}

void tResultReportFrame::PrepareToShow(const tResultReportData& aReportData)
{
    fReportData = aReportData;
    ShowDestination();
    const bool lAllResults = fReportData.IsAllResults();
    fLabelIncludeAllResults->setVisible(lAllResults);
    fSwitchIncludeAllResults->setVisible(lAllResults);
}

QString tResultReportFrame::CsvFolder()
{
    return OSGetDesktopPath() + "KelvoraneCSV";
}

void tResultReportFrame::Generate()
{
    Guarded("tResultReportFrame.Button_GenerateClick", [&] {
        tResultReportData lData = fReportData;
        lData.IncludeAllResults = fSwitchIncludeAllResults->IsChecked();
        if (fRadioHtmlExport->isChecked()) {
            fReportGenerator->GenerateShowHTMLReport(lData);
            return;
        }
        // Nothing opens the files: without a word the click would seem to have done nothing.
        const QString lFolder = CsvFolder();
        if (fReportGenerator->GenerateCSVReport(lFolder, lData))
            OSShowMessageStr(tOSMessageType::omtGeneral,
                             ProgStr(str::CsvFilesSaved) + "\r\n" + QDir::toNativeSeparators(lFolder));
    });
}
