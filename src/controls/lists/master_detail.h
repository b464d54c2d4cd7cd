#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class tCtrlStepperBase;
class tListBox;
class tListBoxItem;
class tListBoxItemSubControls;

/// Keeps two steppers at least MinDistance apart.
struct tStepperInterchange {
    QPointer<tCtrlStepperBase> StepperHigh;
    QPointer<tCtrlStepperBase> StepperLow;
    int MinDistance = 0;

    /// Moves the other stepper out of the way. Any third stepper is ignored.
    void StepperChanged(const tCtrlStepperBase* aStepper) const;
};

/// Ties a list of categories to a list that shows the options of the chosen one. The master list's tag is that
/// category. Several sets may share the two lists: the one that was last created or made active is served.
class tMasterDetailListBoxSet {
public:
    tMasterDetailListBoxSet(tListBox* aMasterList, tListBox* aDetailList);
    tMasterDetailListBoxSet(const tMasterDetailListBoxSet&) = delete;
    tMasterDetailListBoxSet& operator=(const tMasterDetailListBoxSet&) = delete;
    ~tMasterDetailListBoxSet();

    /// Clears and fills the detail list.
    std::function<void(int aCategory)> OnBuildDetailList;
    std::vector<tStepperInterchange> SteppersInterchange;

    tListBox* Master() const { return fMasterList; }
    tListBox* Detail() const { return fDetailList; }

    void SetActive();
    /// Does nothing while no category is chosen.
    void ReBuildDetailList();

    tListBoxItem* AddMasterHeaderItem(const QString& aText = {});
    /// The caller gives it its text, and its category as tag.
    tListBoxItem* AddMasterItem();
    tListBoxItemSubControls* AddDetailHeaderItem(const QString& aText = {});
    tListBoxItemSubControls* AddDetailFooterItem(const QString& aText = {});

private:
    void MasterChanged();

    tListBox* fMasterList;
    tListBox* fDetailList;
    /// The receiver of the lists' signals. It is the master list's child, where the next active set finds it.
    QPointer<QObject> fActivation;
};
