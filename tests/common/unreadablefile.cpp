/*
 * Clears the file's permission bits, lowers the two capabilities and then tries to open the file,
 * so that isActive reports what was tried, not what was assumed.
 */
#include "unreadablefile.h"

#include <QFile>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const quint32 readPastPermissions = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Switches the two capabilities in the thread's effective set; they stay
// permitted, so they can be raised again.
bool setReadPastPermissions(bool on)
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Raising is limited to permitted capabilities, as capset refuses others; for an ordinary user
    // nothing is raised and the call can still succeed.
    if (on)
        data[0].effective |= data[0].permitted & readPastPermissions;
    else
        data[0].effective &= ~readPastPermissions;
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

UnreadableFile::UnreadableFile(const QString &path)
    : m_path(path)
{
    if (!QFile::setPermissions(path, QFileDevice::Permissions()))
        return;
    m_capsDropped = setReadPastPermissions(false);
    // The probe must come after the drop, or root would still get in.
    QFile probe(path);
    m_active = !probe.open(QIODevice::ReadOnly);
}

UnreadableFile::~UnreadableFile()
{
    if (m_capsDropped)
        setReadPastPermissions(true);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
