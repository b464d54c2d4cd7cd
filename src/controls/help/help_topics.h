#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

/// The point of a control from which a marker's offset is measured.
enum class tReferencePoint {
    rpsCenter,
    rpsCenterLeft,
    rpsTopLeft,
    rpsTopRight,
    rpsIsRelative,  ///< from the centre, in 200ths of the control's width and height
};

/// One marker of the help overlay and its text.
struct tHelpTopicData {
    int fProgStringID = 0;  ///< 0 when the topic has its own text
    QString fFullHelpText;
    int fPositionOffsetX = 0;
    int fPositionOffsetY = 0;
    tReferencePoint fReferencePoint = tReferencePoint::rpsCenter;
    int fPopUpOffsetX = 0;  ///< 1 moves the bubble farther sideways

    void SetData(int aProgStringID, int aPosOffsetX, int aPosOffsetY, tReferencePoint aReferencePoint,
                 int aPopUpOffsetX);
    void SetData(int aProgStringID, QPoint aOffset, tReferencePoint aReferencePoint);

    /// Plain text; empty when there is nothing to say.
    QString GetHelpHintStr() const;

    /// The form in which a control carries the topic. It keeps pixel offsets in steps of 5.
    QString ToTagString() const;
    static tHelpTopicData FromTagString(const QString& aTag);
    QString AsDebugString() const;

    bool operator==(const tHelpTopicData&) const = default;
};

using tHelpTopicDataArray = std::vector<tHelpTopicData>;

/// Inherited by a widget that works out its topics when it is asked.
class iMultiHelpTopic {
public:
    virtual tHelpTopicDataArray GetHelpTopics() const = 0;

protected:
    virtual ~iMultiHelpTopic() = default;
};

using tAddTopicProc = std::function<void(const tHelpTopicData& aHelpTopicData, QPointF aCircleCenter)>;

/// Attaches topics to widgets and finds them again.
class tHelpTopics {
public:
    static void Add(QWidget* aControl, const tHelpTopicData& aTopicData);
    static void Add(QWidget* aControl, int aProgStringID, int aPositionOffsetX, int aPositionOffsetY,
                    tReferencePoint aReferencePoint);
    /// aHintText may be HTML; it is kept as at most 300 characters of plain text. A blank text adds nothing.
    static void Add(QWidget* aControl, const QString& aHintText, int aPositionOffsetX, int aPositionOffsetY,
                    tReferencePoint aReferencePoint);
    /// The position is in fractions of the control's size, from its centre.
    static void Add(QWidget* aControl, int aProgStringID, double aRelativeX, double aRelativeY, int aPopUpOffsetX);
    static void Clear(QWidget* aControl);

    /// These change a control's only topic, and leave one with none or several as it is.
    static void ModifyPosition(QWidget* aControl, double aRelativeX, double aRelativeY);
    static void ModifyPosition(QWidget* aControl, int aOffsetX, int aOffsetY, tReferencePoint aRefPoint);
    static void ModifyStringID(QWidget* aControl, int aNewStringID);

    /// Reports the topics of all visible descendants of aParent that are not scrolled out of view.
    /// aAbsoluteTopLeft is the origin of the widget in which aParent lies.
    static void SearchTopicControls(const QWidget* aParent, QPointF aAbsoluteTopLeft,
                                    const tAddTopicProc& aAddTopicProc);

    /// The direction in which a marker's bubble has room to open.
    static Qt::Corner GetPopUpDirection(QPointF aCircleCenter, QSizeF aFrameSize, double aPopupHeight);
    static QPoint GetDirectionSigns(Qt::Corner aCorner);
    static QPoint GetDirectionSigns(QPointF aCircleCenter, QSizeF aFrameSize);
};

struct tShowHelpData {
    QPointF CircleCenter;  ///< in the overlay's coordinates
    tHelpTopicData HelpTopicData;
    QPointer<QWidget> Control;  ///< the overlay's marker, deleted when the list is cleared
};

/// The markers that the help overlay shows.
class tShowHelpList {
public:
    tShowHelpList() = default;
    tShowHelpList(const tShowHelpList&) = delete;
    tShowHelpList& operator=(const tShowHelpList&) = delete;
    ~tShowHelpList() { Clear(); }

    void AddTopics(const QWidget* aRootControl, QPointF aAbsoluteTopLeft);
    void Clear();
    /// From top to bottom.
    void Sort();

    /// The nearest marker, or -1 when none is close.
    int GetClickedIndex(QPointF aClickedPoint) const;
    /// The top of a text that is centred in the first gap between markers that holds it, or else in the largest.
    double GetYposForText(double aTextHeight) const;

    int Count() const { return static_cast<int>(fItems.size()); }
    tShowHelpData& operator[](int aIndex) { return fItems.at(aIndex); }
    auto begin() { return fItems.begin(); }
    auto end() { return fItems.end(); }

private:
    std::vector<tShowHelpData> fItems;
};
