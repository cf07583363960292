<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>LogFile</name>
    <message>
        <source>%1
Folder: %2</source>
        <translation>%1
文件夹：%2</translation>
    </message>
    <message>
        <source>failed to open file</source>
        <translation>打开文件失败</translation>
    </message>
    <message>
        <source>failed to write file</source>
        <translation>写入文件失败</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>failed to read file</source>
        <translation>读取文件失败</translation>
    </message>
</context>
<context>
    <name>PeerLogCmd</name>
    <message>
        <source>Peer
Log</source>
        <translation>对端
日志</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Peer Log</source>
        <translation>对端日志</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::log_view::NrvnFilterForm</name>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>包含</translation>
    </message>
    <message>
        <source>exclude sources</source>
        <translation>排除来源</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>排除</translation>
    </message>
    <message>
        <source>Onlineslam</source>
        <translation>Onlineslam</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Onlineslam Log</source>
        <translation>Onlineslam 日志</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>复制文本</translation>
    </message>
    <message>
        <source>Add to include</source>
        <translation>添加到包含</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm</name>
    <message>
        <source>Peer Log File (*.log)</source>
        <translation>对端日志文件 (*.log)</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Filter setting</source>
        <translation>过滤设置</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear Local Log</source>
        <translation>清除本地日志</translation>
    </message>
    <message>
        <source>Load Log</source>
        <translation>加载日志</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>保存日志</translation>
    </message>
    <message>
        <source>Save Log to File</source>
        <translation>保存日志到文件</translation>
    </message>
    <message>
        <source>Load Log from File</source>
        <translation>从文件加载日志</translation>
    </message>
    <message>
        <source>local log can not be closed</source>
        <translation>本地日志不能关闭</translation>
    </message>
    <message>
        <source>can not find config service</source>
        <translation>找不到配置服务</translation>
    </message>
    <message>
        <source>failed to open file</source>
        <translation>打开文件失败</translation>
    </message>
    <message>
        <source>failed to write file</source>
        <translation>写入文件失败</translation>
    </message>
    <message>
        <source>filter name invalid</source>
        <translation>过滤器名称无效</translation>
    </message>
    <message>
        <source>failed to find specified filter</source>
        <translation>找不到指定的过滤器</translation>
    </message>
    <message>
        <source>Peer Log</source>
        <translation>对端日志</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>can not create log path</source>
        <translation>无法创建日志路径</translation>
    </message>
    <message>
        <source>%1
Filter name: &quot;%2&quot;</source>
        <translation>%1
过滤器名称：“%2”</translation>
    </message>
    <message>
        <source>The robot holds more log lines than this view has read: the view is behind the robot and catches up as it reads on.</source>
        <translation>机器人上还有更多日志行，本视图尚未读取：视图落后于机器人，会在继续读取时赶上。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::log_view::RobotLogConfigWidget</name>
    <message>
        <source>Get Config</source>
        <translation>获取配置</translation>
    </message>
    <message>
        <source>Update Config</source>
        <translation>更新配置</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>包含</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>排除</translation>
    </message>
    <message>
        <source>No robot is connected: the robot's log publishing settings were not read.</source>
        <translation>未连接机器人：未读取机器人的日志发布设置。</translation>
    </message>
    <message>
        <source>Reading the log publishing settings of robot %1...</source>
        <translation>正在读取机器人 %1 的日志发布设置...</translation>
    </message>
    <message>
        <source>Its answer is no configuration.</source>
        <translation>其应答不是配置。</translation>
    </message>
    <message>
        <source>The log publishing settings of robot %1 were not read.</source>
        <translation>未读取到机器人 %1 的日志发布设置。</translation>
    </message>
    <message>
        <source>No robot is connected: the log publishing settings were not sent.</source>
        <translation>未连接机器人：未发送日志发布设置。</translation>
    </message>
    <message>
        <source>Sending the log publishing settings to robot %1...</source>
        <translation>正在向机器人 %1 发送日志发布设置...</translation>
    </message>
    <message>
        <source>Robot %1 refused the log publishing settings.</source>
        <translation>机器人 %1 拒绝了日志发布设置。</translation>
    </message>
    <message>
        <source>Robot %1 did not confirm the log publishing settings.</source>
        <translation>机器人 %1 未确认日志发布设置。</translation>
    </message>
</context>
</TS>
