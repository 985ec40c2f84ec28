#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes CAP_DAC_OVERRIDE out of the calling thread's effective capabilities while it lives, so
// that root, too, is refused a directory without write permission; `reading` also takes
// CAP_DAC_READ_SEARCH, so that a file without read permission cannot be read either. The
// capabilities stay permitted and come back at the end. Linux only; without the capabilities
// it changes nothing.
class CWithoutDacOverride {
public:
    enum class Reading { Allowed, Refused };

    explicit CWithoutDacOverride(Reading reading = Reading::Allowed) {
        if (syscall(SYS_capget, &m_header, m_saved) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        if (reading == Reading::Refused) {
            lowered[0].effective &= ~(1u << CAP_DAC_READ_SEARCH);
        }
        m_active = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~CWithoutDacOverride() {
        if (m_active) {
            syscall(SYS_capset, &m_header, m_saved);
        }
    }

    CWithoutDacOverride(const CWithoutDacOverride&) = delete;
    CWithoutDacOverride& operator=(const CWithoutDacOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_active = false;
};
