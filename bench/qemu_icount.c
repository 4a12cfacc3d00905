/*
 * An instruction counter for qemu-user (TCG plugin, plugin interface version 1,
 * as qemu 7.2 has it): counts the guest instructions each guest thread executes
 * and, at every execution of a marked guest address, prints the instructions
 * the marking thread executed since its previous mark, so that a marked
 * function (the player's frame) splits the run into per-frame counts.
 *
 *   qemu-arm -plugin libquon_icount.so,mark=0x1234,mark=0x5678,out=FILE prog ...
 *
 * Arguments: mark=ADDR (hexadecimal with 0x, or decimal; any number of them;
 * bit 0, the Thumb bit of a symbol's address, is ignored), code=ADDR (the
 * address of the program's executable segment as its file gives it: the marks
 * are then addresses as the program file gives them, moved by where qemu
 * loaded it, as a position-independent program needs), out=FILE (the report; standard error
 * without it), mhz=N (the speed of a single-core CPU of N MHz at one
 * instruction a cycle, emulated for the threads other than the program's
 * first: together with it they run at most N million instructions a second,
 * the first thread taking what it needs first, as a higher-priority thread on
 * one core does; a thread past its share waits. So a program paced by a frame
 * timer leaves its other threads what the handheld would). Lines of the report:
 *
 *   mark M THREAD COUNT ALL   mark M (its place among the mark= arguments,
 *                             from 0) was reached by guest thread THREAD
 *                             (qemu's vCPU index: 0 is the program's first
 *                             thread); COUNT instructions of that thread and
 *                             ALL of all threads ran since that thread's
 *                             previous mark (or its start)
 *   thread THREAD TOTAL       at exit, every thread's instructions
 *   all TOTAL                 at exit, every thread's together
 *
 * The counts exclude the marked instruction and what follows it, however the
 * translation groups the instructions around it.
 */
#include <glib.h>
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qemu-plugin.h>

QEMU_PLUGIN_EXPORT int qemu_plugin_version = QEMU_PLUGIN_VERSION;

/* One guest thread's counts; written only by its own thread while it runs. */
typedef struct {
    unsigned vcpu;
    uint64_t count;      /* instructions since the start */
    uint64_t lastMark;   /* `count` at the previous mark */
    uint64_t allAtMark;  /* the all-threads count at the previous mark */
} ThreadCount;

/* A marked instruction as translated: which mark, and how many instructions of
 * its translation block's count are not yet executed when it is reached. */
typedef struct {
    unsigned mark;
    uint64_t notYet;
} MarkSite;

static GArray* marks;             /* uint64_t addresses */
static GPtrArray* threads;        /* ThreadCount*, for the report at exit */
static GMutex lock;               /* guards `threads` and the report */
static FILE* report;
static uint64_t allCount;         /* every thread's instructions (atomic) */
static uint64_t linkCode;         /* the code= argument */
static bool relocate;             /* whether code= was given */
static __thread ThreadCount* self;

/* The speed limit of mhz=: a bucket of instructions refilled at `rate` a
 * microsecond, holding at most a frame's worth, which every thread drains and
 * the threads other than the first wait on when it is empty. */
static double rate;               /* instructions a microsecond; 0 for no limit */
static double bucket;
static gint64 refilled;           /* when the bucket was last refilled */
static GMutex bucketLock;
static __thread uint64_t undrained;  /* this thread's instructions not yet drained */
static const double kBucketMicros = 33333;  /* one frame at 30 frames a second */
static const uint64_t kDrainEvery = 20000;

/* This thread's counts, made and registered on its first instruction. */
static ThreadCount* threadCount(unsigned vcpu) {
    if (!self) {
        self = g_new0(ThreadCount, 1);
        self->vcpu = vcpu;
        g_mutex_lock(&lock);
        g_ptr_array_add(threads, self);
        g_mutex_unlock(&lock);
    }
    return self;
}

/* Takes this thread's instructions out of the bucket; a thread other than the
 * first then waits while the bucket is empty. */
static void drain(unsigned vcpu) {
    for (;;) {
        g_mutex_lock(&bucketLock);
        gint64 now = g_get_monotonic_time();
        if (refilled == 0) refilled = now;
        bucket += (double)(now - refilled) * rate;
        if (bucket > rate * kBucketMicros) bucket = rate * kBucketMicros;
        refilled = now;
        bucket -= (double)undrained;
        undrained = 0;
        double owed = -bucket;
        g_mutex_unlock(&bucketLock);
        if (vcpu == 0 || owed <= 0) return;
        g_usleep((gulong)(owed / rate) + 1);
    }
}

/* Adds a translation block's instructions as it starts executing. */
static void onBlock(unsigned vcpu, void* udata) {
    uint64_t n = (uint64_t)(uintptr_t)udata;
    ThreadCount* t = threadCount(vcpu);
    __atomic_store_n(&t->count, t->count + n, __ATOMIC_RELAXED);
    __atomic_fetch_add(&allCount, n, __ATOMIC_RELAXED);
    if (rate > 0 && (undrained += n) >= kDrainEvery) drain(vcpu);
}

/* Prints the instructions since this thread's previous mark. */
static void onMark(unsigned vcpu, void* udata) {
    const MarkSite* site = udata;
    ThreadCount* t = threadCount(vcpu);
    uint64_t now = t->count - site->notYet;
    uint64_t all = __atomic_load_n(&allCount, __ATOMIC_RELAXED) - site->notYet;
    g_mutex_lock(&lock);
    fprintf(report, "mark %u %u %" PRIu64 " %" PRIu64 "\n", site->mark, vcpu, now - t->lastMark, all - t->allAtMark);
    g_mutex_unlock(&lock);
    t->lastMark = now;
    t->allAtMark = all;
}

/* The place of `address` among the marks, or -1. */
static int markOf(uint64_t address) {
    for (guint i = 0; i < marks->len; i++) {
        if (g_array_index(marks, uint64_t, i) == (address & ~(uint64_t)1)) return (int)i;
    }
    return -1;
}

/* Moves the marks by where the program was loaded (known once it runs, not
 * when the plugin is installed); once, before the first translation. */
static void placeMarks(void) {
    static gsize placed = 0;
    if (!g_once_init_enter(&placed)) return;
    if (relocate) {
        uint64_t shift = qemu_plugin_start_code() - linkCode;
        for (guint i = 0; i < marks->len; i++) g_array_index(marks, uint64_t, i) += shift;
    }
    g_once_init_leave(&placed, 1);
}

/* Instruments a translation block: its count, and a call at each marked instruction. */
static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
    (void)id;
    placeMarks();
    size_t n = qemu_plugin_tb_n_insns(tb);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, onBlock, QEMU_PLUGIN_CB_NO_REGS, (void*)(uintptr_t)n);
    if (marks->len == 0) return;
    for (size_t i = 0; i < n; i++) {
        struct qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
        int mark = markOf(qemu_plugin_insn_vaddr(insn));
        if (mark < 0) continue;
        /* Lives as long as the translation: never freed (marks are few). */
        MarkSite* site = g_new0(MarkSite, 1);
        site->mark = (unsigned)mark;
        site->notYet = n - i;
        qemu_plugin_register_vcpu_insn_exec_cb(insn, onMark, QEMU_PLUGIN_CB_NO_REGS, site);
    }
}

/* Prints every thread's total and the sum, then closes the report. */
static void onExit(qemu_plugin_id_t id, void* p) {
    (void)id;
    (void)p;
    g_mutex_lock(&lock);
    for (guint i = 0; i < threads->len; i++) {
        const ThreadCount* t = g_ptr_array_index(threads, i);
        fprintf(report, "thread %u %" PRIu64 "\n", t->vcpu, __atomic_load_n(&t->count, __ATOMIC_RELAXED));
    }
    fprintf(report, "all %" PRIu64 "\n", __atomic_load_n(&allCount, __ATOMIC_RELAXED));
    fflush(report);
    if (report != stderr) fclose(report);
    report = stderr;
    g_mutex_unlock(&lock);
}

/* Reads one "mark=" value; false when it is no number. */
static bool addMark(const char* text) {
    char* end = NULL;
    uint64_t address = g_ascii_strtoull(text, &end, 0);
    if (end == text || *end != '\0') return false;
    address &= ~(uint64_t)1;
    g_array_append_val(marks, address);
    return true;
}

QEMU_PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info, int argc, char** argv) {
    (void)info;
    marks = g_array_new(FALSE, FALSE, sizeof(uint64_t));
    threads = g_ptr_array_new();
    report = stderr;
    for (int i = 0; i < argc; i++) {
        if (strncmp(argv[i], "mark=", 5) == 0) {
            if (!addMark(argv[i] + 5)) {
                fprintf(stderr, "quon-icount: not an address: %s\n", argv[i]);
                return -1;
            }
        } else if (strncmp(argv[i], "code=", 5) == 0) {
            char* end = NULL;
            linkCode = g_ascii_strtoull(argv[i] + 5, &end, 0);
            if (end == argv[i] + 5 || *end != '\0') {
                fprintf(stderr, "quon-icount: not an address: %s\n", argv[i]);
                return -1;
            }
            relocate = true;
        } else if (strncmp(argv[i], "mhz=", 4) == 0) {
            rate = g_ascii_strtod(argv[i] + 4, NULL);
            if (rate <= 0) {
                fprintf(stderr, "quon-icount: not a speed: %s\n", argv[i]);
                return -1;
            }
        } else if (strncmp(argv[i], "out=", 4) == 0) {
            FILE* f = fopen(argv[i] + 4, "w");
            if (!f) {
                fprintf(stderr, "quon-icount: cannot write %s\n", argv[i] + 4);
                return -1;
            }
            report = f;
        } else {
            fprintf(stderr, "quon-icount: unknown argument: %s\n", argv[i]);
            return -1;
        }
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
    qemu_plugin_register_atexit_cb(id, onExit, NULL);
    return 0;
}
