<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AuditLogCmd</name>
    <message>
        <source>Audit
Log</source>
        <translation>审计
日志</translation>
    </message>
</context>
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
    <name>QObject</name>
    <message>
        <source>Audit Log</source>
        <translation>审计日志</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::log_view::NrvnAuditLogForm</name>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Peer IP</source>
        <translation>对端 IP</translation>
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
        <source>Timestamp</source>
        <translation>时间戳</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>local log can not be closed</source>
        <translation>本地日志不能关闭</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Audit Log</source>
        <translation>审计日志</translation>
    </message>
    <message>
        <source>Get Log</source>
        <translation>获取日志</translation>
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
        <source>failed to parse data</source>
        <translation>解析数据失败</translation>
    </message>
    <message>
        <source>failed to deserialize data</source>
        <translation>反序列化数据失败</translation>
    </message>
    <message>
        <source>failed to load file: empty file</source>
        <translation>加载文件失败：文件为空</translation>
    </message>
    <message>
        <source>failed to get data: no robot connected</source>
        <translation>获取数据失败：未连接机器人</translation>
    </message>
    <message>
        <source>failed to get data: the robot stopped answering and its connection was dropped</source>
        <translation>获取数据失败：机器人停止响应，程序已断开与它的连接</translation>
    </message>
    <message>
        <source>failed to get data: the robot is not answering</source>
        <translation>获取数据失败：机器人未响应</translation>
    </message>
    <message>
        <source>failed to get data: request timed out</source>
        <translation>获取数据失败：请求超时</translation>
    </message>
    <message>
        <source>failed to get data: unsupported command</source>
        <translation>获取数据失败：不支持的命令</translation>
    </message>
    <message>
        <source>failed to get data: %1</source>
        <translation>获取数据失败：%1</translation>
    </message>
    <message>
        <source>failed to write file: empty data</source>
        <translation>写入文件失败：数据为空</translation>
    </message>
    <message>
        <source>%1
Robot: %2</source>
        <translation>%1
机器人：%2</translation>
    </message>
</context>
</TS>
