#pragma once

#include "foundation/events.h"
#include "screens/results/report_generator.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class tCtrlSwitch;

/// The small panel in which a teacher chooses the format of a report on the students, dates and results selected
/// now, and whether it lists every single result. It reads the report template once, when it is made.
class tResultReportFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize cPanelSize{290, 213};

    /// Throws when the template cannot be read.
    explicit tResultReportFrame(QWidget* aParent = nullptr);
    ~tResultReportFrame() override;

    /// The panel moves into aParent, which places it, and takes a copy of what the report is to cover.
    void CreateShow(QWidget* aParent, const tResultReportData& aReportData);
    void PrepareToShow(const tResultReportData& aReportData);
    /// The HTML page opens in the browser; the CSV files go into a folder on the desktop, which the user is told.
    void Generate();
    /// Where the CSV files go.
    static QString CsvFolder();

    // What the panel shows, for its tests.
    tCtrlSwitch* IncludeAllResultsSwitch() const { return fSwitchIncludeAllResults; }
    QLabel* IncludeAllResultsLabel() const { return fLabelIncludeAllResults; }
    QRadioButton* HtmlRadio() const { return fRadioHtmlExport; }
    QRadioButton* CsvRadio() const { return fRadioCsvExport; }
    QLabel* DestinationLabel() const { return fLabelDestination; }
    QPushButton* GenerateButton() const { return fButtonGenerate; }

private:
    void LanguageLoaded();
    void ShowDestination();

    std::unique_ptr<tReportGenerator> fReportGenerator;
    tResultReportData fReportData;
    QLabel* fLabelTitle;
    QLabel* fLabelCurrentSelection;
    QLabel* fLabelIncludeAllResults;
    tCtrlSwitch* fSwitchIncludeAllResults;
    QLabel* fLabelFormat;
    QRadioButton* fRadioHtmlExport;
    QRadioButton* fRadioCsvExport;
    QLabel* fLabelDestination;
    QPushButton* fButtonGenerate;
    tSubscription fLanguageSubscription;
};
