/*
 * Implements the hook object. BeginSubClass settles which handle to hook, with a widget first
 * getting one through WindowHandles, then passes this object to
 * SubClassConstants::InstallSubClass. EndSubClass and the destructor remove it again, and CallBack
 * turns each forwarded message into the WindowProc signal.
 */
#include "brindle/subclass/SubClassUtil.h"

#include "brindle/subclass/SubClassConstants.h"
#include "brindle/subclass/WindowHandles.h"

namespace brindle {

SubClassUtil::SubClassUtil(QObject* parent)
    : QObject(parent)
{
}

SubClassUtil::~SubClassUtil()
{
    // Not only when IsSubClassed: a registration must never outlive the object it points to.
    SubClassConstants::RemoveSubClass(*this);
}

void SubClassUtil::BeginSubClass(int32_t targethWnd)
{
    // A positive argument replaces the stored handle; 0 or a negative one falls back to it, so
    // after SetTargethWnd(5), BeginSubClass() hooks 5.
    if (targethWnd > 0)
        targethWnd_ = targethWnd;
    else if (targethWnd_ == 0 || targethWnd_ == -1)
        throw SubClassConstants::InvalidHandleError();
    SubClassConstants::InstallSubClass(*this);
}

void SubClassUtil::BeginSubClass(QObject* window)
{
    if (!window)
        throw SubClassConstants::InvalidHandleError();
    BeginSubClass(WindowHandles::Of(window));
}

void SubClassUtil::EndSubClass()
{
    if (SubClassConstants::IsSubClassed(*this))
        SubClassConstants::RemoveSubClass(*this);
}

void SubClassUtil::CallBack(int32_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam, int32_t& ProcResult)
{
    emit WindowProc(hWnd, uMsg, wParam, lParam, &ProcResult);
}

} // namespace brindle
