/*
 * Windows made here draw nothing: each call on one is written into a record that the window and
 * the factory share, so a test can still read a window's history after the program has destroyed
 * it. The factory installs itself on construction and reinstates the factory it displaced on
 * destruction, so nested factories must be destroyed in reverse order of creation.
 */
#include "RecordingWaitingForm.h"

namespace {

class RecordingWaitingForm final : public IWaitingForm
{
public:
    explicit RecordingWaitingForm(std::shared_ptr<RecordingWaitingFormFactory::Record> record)
        : m_record(std::move(record)) {}
    ~RecordingWaitingForm() override { m_record->alive = false; }

    void Show() override { m_record->shown = true; }
    void SetStatus(const QString &text) override
    {
        m_status = text;
        m_record->statuses << text;
    }
    void SetPosition(int position) override
    {
        m_position = position;
        m_record->positions.push_back(position);
    }
    void SetMax(int max) override { m_record->maxima.push_back(max); }
    // Gives back the last position set, unclamped by any maximum; 0 before the first SetPosition.
    int Position() const override { return m_position; }
    QString Status() const override { return m_status; }

private:
    std::shared_ptr<RecordingWaitingFormFactory::Record> m_record;
    int m_position = 0;
    QString m_status;
};

} // namespace

RecordingWaitingFormFactory::RecordingWaitingFormFactory()
    : m_previous(SetWaitingFormFactory(this)) {}

RecordingWaitingFormFactory::~RecordingWaitingFormFactory()
{
    SetWaitingFormFactory(m_previous);
}

std::unique_ptr<IWaitingForm> RecordingWaitingFormFactory::create(const QString &title,
                                                                  bool disableOthers,
                                                                  bool showBar, int max)
{
    auto record = std::make_shared<Record>();
    record->title = title;
    record->disableOthers = disableOthers;
    record->showBar = showBar;
    record->max = max;
    m_windows.push_back(record);
    // The window gets the second reference to the record, and the destructor's write to alive
    // relies on it.
    return std::make_unique<RecordingWaitingForm>(record);
}
